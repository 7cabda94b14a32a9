#include "articles/MiseEnzaririon.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/TillTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "core/FichierExport.h"
#include "platform/FileWrite.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/FCT.h"
#include "core/Textes.h"

namespace {

enum class Transfert {
    Fait,          // both counters moved
    SansStock,     // no Stock row: nothing moved
    SansTaille,    // the Stock row moved, no DetailStock row for the size
    Echec,         // a write failed: nothing moved for this code
};

// One unit of a code: the article's stock row, then its size row, together or not at all.
// The code reads as the till reads it: shop digit, article number, size.
Transfert transfereUnite(Database& db, const QString& code)
{
    const int magasin = code.left(1).toInt();
    const int numero = code.mid(1, 9).toInt();
    const int taille = code.mid(10, 2).toInt();
    Transaction t(db);
    Recordset stock(db, Query(QStringLiteral("Select Stock1, Stock6 from stock where numero = ? and numMagasin = ?"),
                              {numero, magasin}));
    if (stock.eof())
        return Transfert::SansStock;
    // Moved from what is stored at the commit: a sale or another transfer on another
    // workstation meanwhile keeps its own move. A count never goes below zero.
    if (!db.exec(QStringLiteral("UPDATE Stock SET Stock1 = CASE WHEN COALESCE(Stock1, 0) > 0 THEN Stock1 - 1 ELSE 0 END, "
                                "Stock6 = COALESCE(Stock6, 0) + 1 WHERE numero = ? AND numMagasin = ?"),
                 {numero, magasin}))
        return Transfert::Echec;
    Recordset detail(db, Query(QStringLiteral("Select Stock,MiseEnLoc From DetailStock Where (DetailStock.Proprietaire = ?) "
                                              "And (DetailStock.NoTaille = ?) And (DetailStock.numMagasin = ?)"),
                               {numero, taille, magasin}));
    const bool tailleTrouvee = !detail.eof();
    if (tailleTrouvee
        && !db.exec(QStringLiteral("UPDATE DetailStock SET Stock = CASE WHEN COALESCE(Stock, 0) > 0 THEN Stock - 1 ELSE 0 END, "
                                   "MiseEnLoc = COALESCE(MiseEnLoc, 0) + 1 WHERE Proprietaire = ? AND NoTaille = ? "
                                   "AND numMagasin = ?"),
                    {numero, taille, magasin}))
        return Transfert::Echec;
    if (!t.commit())
        return Transfert::Echec;
    return tailleTrouvee ? Transfert::Fait : Transfert::SansTaille;
}

}  // namespace

MiseEnzaririon::MiseEnzaririon(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(194).remove(QLatin1Char('&')));
    TextArticle = new QLineEdit(this);
    TextArticle->setToolTip(TexteNumero(3010));
    ListArticle = new QListWidget(this);
    ListArticle->setToolTip(TexteNumero(3011));
    Command1 = new QPushButton(TexteNumero(194), this);
    Command2 = new QPushButton(TexteNumero(202), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TextArticle);
    layout->addWidget(ListArticle);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Command1);
    boutons->addWidget(Command2);
    layout->addLayout(boutons);
    setFixedSize(300, 380);

    routeKeys(TextArticle, [this](int& KeyCode, int Shift) { TextArticle_KeyDown(KeyCode, Shift); });
    routeKeys(ListArticle, [this](int& KeyCode, int Shift) { ListArticle_KeyDown(KeyCode, Shift); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void MiseEnzaririon::TextArticle_KeyDown(int& KeyCode, int)
{
    if (KeyCode != Qt::Key_Return)
        return;
    KeyCode = 0;
    if (TextArticle->text().size() != 12)
        return;
    ListArticle->addItem(TextArticle->text());
    TextArticle->clear();
}

void MiseEnzaririon::ListArticle_KeyDown(int& KeyCode, int)
{
    if (KeyCode != Qt::Key_Delete)
        return;
    const int ligne = ListArticle->currentRow();
    if (ligne >= 0 && ListArticle->currentItem() && ListArticle->currentItem()->isSelected())
        delete ListArticle->takeItem(ligne);
}

QString MiseEnzaririon::FichierListe(const QDateTime& quand)
{
    return QStringLiteral("c:\\userdat\\magasin\\stock\\MiseLoc le ") +
           quand.toString(QStringLiteral("dd.MM.yyyy HH mm ss")) + QStringLiteral(".txt");
}

void MiseEnzaririon::Command1_Click()
{
    QStringList codes;
    for (int i = 0; i < ListArticle->count(); ++i)
        codes << ListArticle->item(i)->text();
    // One code a line.
    FichierExport fichierCodes(QLatin1Char(';'));
    for (const QString& code : std::as_const(codes))
        fichierCodes.ligne({code});
    // The name is taken when chosen: another workstation listing in the same second gets
    // the next one rather than writing over this list.
    QString fichier = FichierListe(Now());
    const QString reserve = FileWrite::reserveNew(WinPath::toLocal(fichier));
    if (!reserve.isEmpty())
        fichier = fichier.left(fichier.lastIndexOf(QLatin1Char('\\')) + 1) + QFileInfo(reserve).fileName();
    if (!fichierCodes.ecritOuDit(fichier, vbCritical, TexteNumero(194).remove(QLatin1Char('&')))) {
        if (!reserve.isEmpty())
            QFile::remove(reserve);
        return;
    }
    auto db = OuvreBase(glb().GlbBaseDonneeStock, TexteNumero(194).remove(QLatin1Char('&')));
    if (!db)
        return;
    QStringList sansStock, sansTaille;
    for (int i = 0; i < codes.size(); ++i) {
        const QString& code = codes[i];
        const Transfert r = transfereUnite(*db, code);
        if (r == Transfert::Echec) {
            // Units before this code are moved and leave the list, so that another click
            // moves only this code and the rest.
            for (int k = 0; k < i; ++k)
                delete ListArticle->takeItem(0);
            dialogs().MsgBox(TexteNumero(729) + code + QStringLiteral(" : ") +
                                 RaisonBase(db->reason()),
                             vbCritical, TexteNumero(194).remove(QLatin1Char('&')));
            return;
        }
        if (r == Transfert::SansStock)
            sansStock << code;
        else if (r == Transfert::SansTaille)
            sansTaille << code;
    }
    // The list is done: a second click must not move the same units again.
    ListArticle->clear();
    if (sansStock.isEmpty() && sansTaille.isEmpty()) {
        dialogs().MsgBox(TexteNumero(585), vbOKOnly);
        return;
    }
    QString rapport;
    if (!sansStock.isEmpty())
        rapport += TexteNumero(813) + QLatin1Char('\r') +
                   sansStock.join(QLatin1Char('\r'));
    if (!sansTaille.isEmpty())
        rapport += (rapport.isEmpty() ? QString() : QStringLiteral("\r\r")) +
                   TexteNumero(814) + QLatin1Char('\r') +
                   sansTaille.join(QLatin1Char('\r'));
    dialogs().MsgBox(rapport, vbExclamation + vbOKOnly, TexteNumero(194).remove(QLatin1Char('&')));
}

void MiseEnzaririon::Command2_Click() { Unload(); }
