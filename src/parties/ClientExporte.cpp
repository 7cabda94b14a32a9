// The address export of the client list: the postal and e-mail addresses of the listed
// clients into adresse.txt of the program folder, TAB- or ";"-separated, for a mailing.
#include "parties/ClientSS.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>

#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "parties/HotelEmployeCommun.h"
#include "platform/Dialogs.h"
#include "core/FichierExport.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

namespace {

const QStringList& champsAdresse()
{
    static const QStringList c = {ClientF::Nom,     ClientF::Prenom,   ClientF::Adresse,
                                  ClientF::Adresse2, ClientF::Adresse3, ClientF::Npa,
                                  ClientF::Localite, ClientF::Pays,     ClientF::Email};
    return c;
}

struct Curseur {
    ~Curseur() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

void ClientSS::Printing_Click()
{
    const Globals& g = glb();
    if (g.GlbSqlClient.isEmpty()) {
        dialogs().MsgBox(TexteNumero(73));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Curseur curseur;
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    Recordset rs;
    if (!rs.open(*db, g.GlbSqlClient)) {
        ErreurBase(rs.reason());
        return;
    }
    const QString chemin = g.GlbEmplacementProgramme + QStringLiteral("\\adresse.txt");
    const QString local = WinPath::toLocal(chemin);
    principale().compte(TexteNumero(3105));

    const bool avecEmail =
        dialogs().MsgBox(TexteNumero(3106),
                         vbYesNo + vbQuestion, QStringLiteral("E-mail")) == vbYes;
    // 1 tabs, 2 semicolons; another answer is told and asked again, Cancel ends the export.
    const auto type = DemandeNombre(TexteNumero(3107) + QChar(13) + TexteNumero(3108), QStringLiteral("Type"),
                                    QStringLiteral("1"), QStringLiteral("Type"), FormesSaisie::Entre(FormesSaisie::Entier, 1, 2));
    if (!type) {
        principale().compte({});
        return;
    }
    const QChar sep = *type == 2 ? QLatin1Char(';') : QLatin1Char('\t');

    // Most list queries name only the seven list fields: the other address fields are
    // then read from the client file by key, in the list's order.
    bool complet = true;
    for (const QString& c : champsAdresse())
        complet = complet && rs.hasField(c);
    QHash<qlonglong, QStringList> fiches;
    if (!complet) {
        Recordset tous(*db, ClientF::Table);
        for (; !tous.eof(); tous.moveNext()) {
            QStringList v;
            for (const QString& c : champsAdresse())
                v << tous.fieldText(c);
            fiches.insert(tous.fieldLong(ClientF::Cle), v);
        }
    }

    // Every field is followed by the separator; a field holding it, a quote or a line
    // break is quoted, so every line keeps its nine fields for the mailing program.
    FichierExport fichier(sep, true);
    fichier.ligne({QStringLiteral("Nom"), QStringLiteral("Prenom"), QStringLiteral("Adresse"), QStringLiteral("Adresse2"),
                   QStringLiteral("Adresse3"), QStringLiteral("Npa"), QStringLiteral("localite"), QStringLiteral("Pays"),
                   QStringLiteral("Email")});
    for (; !rs.eof(); rs.moveNext()) {
        QStringList v;
        if (complet) {
            for (const QString& c : champsAdresse())
                v << rs.fieldText(c);
        } else {
            const auto it = fiches.constFind(rs.fieldLong(ClientF::Cle));
            if (it == fiches.constEnd())
                continue;  // deleted since the list was read
            v = it.value();
        }
        if (avecEmail && v.last().isEmpty())
            continue;
        fichier.ligne(v);
    }

    // The file is put in place whole, or the former one stays.
    QString raison;
    const bool ecrit = fichier.ecrit(chemin, &raison);
    principale().compte({});
    if (!ecrit) {
        dialogs().MsgBox(TexteFichierNonEcrit(chemin, raison), vbCritical);
        return;
    }
    // The message names the file where it really was written, not the shop's old folder.
    const QString texte = TexteNumero(74);
    const qsizetype deuxPoints = texte.indexOf(QLatin1Char(':'));
    const QString debut = deuxPoints >= 0 ? texte.left(deuxPoints + 1) : TexteNumero(3109);
    dialogs().MsgBox(debut + QLatin1Char(' ') + QDir::toNativeSeparators(local), vbInformation);
}
