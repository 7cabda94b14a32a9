// The contract export of the rental list: the contracts of the selected rows, each with
// all its lines, one line per contract in "Zaririon.txt" under a header of field names.
#include <algorithm>
#include <cmath>

#include <QLineEdit>

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "core/FichierExport.h"
#include "platform/WinPath.h"
#include "rentals/zaririonSS.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Textes.h"

namespace {

const QString kFichier = QStringLiteral("c:\\userdat\\magasin\\zaririon\\Zaririon.txt");
// Groups of line columns in the header: the lines of a contract fill them from group 0.
constexpr int kGroupes = 31;

// Only whole numbers, doubles, dates and texts are exported.
bool exporte(FieldType t)
{
    switch (t) {
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter:
    case FieldType::Double:
    case FieldType::DateTime:
    case FieldType::Text: return true;
    default: return false;
    }
}

// A number as the shop's exports write it: one blank before a number that is not
// negative, "." as the decimal point, no zero before the point and no trailing zeros.
// Rounded to the field's decimals first, so a negative amount that rounds to nothing is " 0".
QString nombreSigne(double v, int decimales) { return TexteNombreSigne(QString::number(v, 'f', decimales).toDouble()); }

QString valeur(const QVariant& v, FieldType type, bool contrat)
{
    const bool nul = !v.isValid() || v.isNull();
    switch (type) {
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter: return nombreSigne(nul ? 0.0 : double(v.toLongLong()), 0);
    case FieldType::Double:
        if (contrat)
            return FormateMontant(nul ? 0.0 : v.toDouble());
        return nombreSigne(nul ? 0.0 : v.toDouble(), 2);
    case FieldType::DateTime: return nul ? QString() : DateSerial::toText(v.toDouble());
    default:
        // A text keeps its line breaks and separators: the file quotes it, so the contract's
        // line stays one line with every value in its column.
        return nul ? QString() : v.toString();
    }
}

struct Champ {
    QString nom;
    FieldType type;
};

QList<Champ> champsExportes(const Database& db, const QString& table)
{
    QList<Champ> out;
    for (const QString& t : db.tableNames())
        if (t.toUpper() == table)
            for (const FieldDef& f : db.fields(t))
                if (exporte(f.type))
                    out.append({f.name, f.type});
    return out;
}

}  // namespace

void zaririonSS::ExporteZaririon()
{
    Globals& g = glb();
    std::shared_ptr<Database> db = OuvreBase(m_base.isEmpty() ? baseDeLaListe() : m_base);
    if (!db)
        return;
    const QList<Champ> contrat = champsExportes(*db, QStringLiteral("ZARIRION"));
    const QList<Champ> ligne = champsExportes(*db, QStringLiteral("DETAILOC"));

    // Every column name and value is followed by ";".
    FichierExport fichier(QLatin1Char(';'), true);
    for (const Champ& c : contrat)
        fichier.champ(c.nom);
    for (int groupe = 0; groupe < kGroupes; ++groupe)
        for (const Champ& c : ligne)
            fichier.champ(c.nom + QString::number(groupe));
    fichier.finLigne();

    // The rows between the two ends of the selection, whichever end was recorded first.
    const int premiere = m_ligne;
    const int derniere = m_ligneSel;
    double encaisse = 0;
    double du = 0;
    for (int r = std::min(premiere, derniere); r <= std::max(premiere, derniere); ++r) {
        if (r >= 0 && r < Grid1->Rows()) {
            Grid1->setRow(r);
            Grid1->setCol(1);
        }
        const int32_t cle = CLng32(Grid1->NumberMatrix(r, 1).value_or(0));
        g.GlbCleZaririon = cle;
        Recordset z(*db, Query(QStringLiteral("select * from zaririon where cle = ?"), {cle}));
        if (z.eof())
            continue;
        for (const Champ& c : contrat) {
            const QVariant v = z.field(c.nom);
            fichier.champ(valeur(v, c.type, true));
            if (c.type == FieldType::Double && c.nom == QLatin1String("Encaissement"))
                encaisse += v.toDouble();
            if (c.type == FieldType::Double && c.nom == QLatin1String("AEncaisse"))
                du += v.toDouble();
        }
        Query requeteLignes(QStringLiteral("Select * from detailoc where cleloc = ?"), {cle});
        Recordset d(*db, requeteLignes.orderBy(QStringLiteral("CleDetailLoc")));
        int n = 0;
        for (; !d.eof(); d.moveNext(), ++n)
            for (const Champ& c : ligne)
                fichier.champ(valeur(d.field(c.nom), c.type, false));
        for (; n < kGroupes; ++n)
            for (qsizetype k = 0; k < ligne.size(); ++k)
                fichier.champ({});
        fichier.finLigne();
    }

    if (!fichier.ecritOuDit(kFichier))
        return;
    const QChar cr(13);
    const QString message = TexteNumero(525) + QStringLiteral("    \t") + FormateMontant(encaisse) + cr
                            + TexteNumero(526) + QStringLiteral("  \t") + FormateMontant(encaisse + du) + cr
                            + TexteNumero(527) + QStringLiteral("         \t") + FormateMontant(du) + cr + cr
                            + TexteNumero(528) + QStringLiteral(" : ") + WinPath::shown(kFichier) + cr;
    dialogs().MsgBox(message, vbOKOnly);
}
