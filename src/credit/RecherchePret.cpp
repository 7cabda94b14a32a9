/*
 * Finds credit sheets in the loan base and acts on the ones found. Criteria on the form build a
 * pretclient query, and an item number finds the active sheets holding that item. Both fill
 * ListNom with one entry per row, with the sheet's key stored in the entry's data. Choosing an
 * entry puts its key in GlbClePret and closes the form. Delete removes a sheet with all its lines
 * in one transaction once the stored state is checked. Command3 prints every listed sheet through
 * the open sale and adds one to its print count. While the form is open, statements take their
 * printer, logo and BVR choice from it.
 */
#include "credit/RecherchePret.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/JetSql.h"
#include "data/Recordset.h"
#include "data/tables/SheetTables.h"
#include "invoicing/FichierPrint.h"
#include "invoicing/ImprimeFactureBvr.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ComboImprimantes.h"
#include "platform/Printer.h"
#include "platform/TextBox.h"
#include "platform/Twips.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/CaisseFormat.h"
#include "core/Vente.h"
#include "core/FCT.h"
#include "core/Textes.h"

using CaisseFormat::fmt;

namespace {

using Twips::place;

// The platform's number-to-text conversion: a blank before a number that is not negative.
QString nombreStr(double v)
{
    // Example: 3 becomes " 3", while a negative number keeps TexteNombre's text unchanged.
    const QString t = TexteNombre(v, FormesNombre::Quinze);
    return v < 0 ? t : QLatin1Char(' ') + t;
}

// Read once at load, then shown in Picture1 and handed to every statement together with its path.
const QString kLogo = QStringLiteral("c:\\userdat\\magasin\\facture magasin\\logoimp1.bmp");

}  // namespace

RecherchePret::RecherchePret(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(997));
    setFixedSize(4770 / 15, 6780 / 15);
    Label1 = place<QLabel>(this, 120, 120, 1500, 255, "Label1");
    Label1->setText(TexteNumero(233));
    Nom = place<QLineEdit>(this, 1680, 90, 2900, 315, "Nom");
    Nom->setToolTip(TexteNumero(3027));
    Label3 = place<QLabel>(this, 120, 480, 1500, 255, "Label3");
    Label3->setText(TexteNumero(286));
    TextAdresse = place<QLineEdit>(this, 1680, 450, 2900, 315, "TextAdresse");
    TextAdresse->setToolTip(TexteNumero(3028));
    Label2 = place<QLabel>(this, 120, 840, 1500, 255, "Label2");
    Label2->setText(TexteNumero(875));
    NoArticle = place<QLineEdit>(this, 1680, 810, 2900, 315, "NoArticle");
    Label4 = place<QLabel>(this, 120, 1200, 1740, 255, "Label4");
    Label4->setText(TexteNumero(876));
    TextDateImpression = place<QLineEdit>(this, 1860, 1170, 1140, 315, "TextDateImpression");
    Label6 = place<QLabel>(this, 3060, 1200, 600, 255, "Label6");
    Label6->setText(TexteNumero(877));
    TextJourRappel = place<QLineEdit>(this, 3720, 1170, 860, 315, "TextJourRappel");
    TextJourRappel->setToolTip(TexteNumero(3029));
    Label5 = place<QLabel>(this, 120, 1560, 1500, 255, "Label5");
    Label5->setText(TexteNumero(878));
    TextNreImpression = place<QLineEdit>(this, 1680, 1530, 1300, 315, "TextNreImpression");
    Frame1 = place<QFrame>(this, 120, 1920, 4530, 2700, "Frame1");
    Frame1->setFrameShape(QFrame::Box);
    auto* titre = place<QLabel>(Frame1, 60, 0, 3000, 255, "Frame1Caption");
    titre->setText(TexteNumero(879));
    ListNom = place<QListWidget>(Frame1, 60, 270, 4410, 2370, "ListNom");
    ListNom->setToolTip(TexteNumero(3030));
    ListNom->hide();
    CheckPaye = place<QCheckBox>(this, 120, 4680, 2200, 255, "CheckPaye");
    CheckPaye->setText(TexteNumero(880));
    Historique = place<QCheckBox>(this, 2400, 4680, 2200, 255, "Historique");
    Historique->setText(TexteNumero(881));
    CheckBVR = place<QCheckBox>(this, 120, 5010, 2200, 255, "CheckBVR");
    CheckBVR->setText(TexteNumero(882));
    ListImprimante = place<ComboImprimantes>(this, 120, 5340, 4530, 315, "ListImprimante");
    Command3 = place<QPushButton>(this, 120, 5760, 4530, 375, "Command3");
    Command3->setText(TexteNumero(883));
    Command1 = place<QPushButton>(this, 120, 6240, 2200, 420, "Command1");
    Command1->setText(TexteNumero(328));
    Command2 = place<QPushButton>(this, 2450, 6240, 2200, 420, "Command2");
    Command2->setText(TexteNumero(202));
    Picture1 = place<QLabel>(this, 6000, 0, 150, 150, "Picture1");

    routeKeys(Nom, [this](int& k, int s) { Nom_KeyDown(k, s); });
    routeKeys(TextAdresse, [this](int& k, int s) { TextAdresse_KeyDown(k, s); });
    routeKeys(TextDateImpression, [this](int& k, int s) { TextDateImpression_KeyDown(k, s); });
    routeKeys(TextNreImpression, [this](int& k, int s) { TextNreImpression_KeyDown(k, s); });
    routeKeys(NoArticle, [this](int& k, int s) { NoArticle_KeyDown(k, s); });
    routeKeys(TextJourRappel, [this](int& k, int s) { TextJourRappel_KeyDown(k, s); });
    routeKeys(ListNom, [this](int& k, int s) { ListNom_KeyDown(k, s); });
    // The days back of a reminder and a print count: whole numbers.
    DeclareNombre(TextJourRappel, [this] { return Label6->text(); }, FormesSaisie::Entre(FormesSaisie::Entier, 0, 36500));
    DeclareNombre(TextNreImpression, [this] { return Label5->text(); }, FormesSaisie::Entier);
    connect(ListNom, &QListWidget::itemDoubleClicked, this, [this] { ListNom_DblClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // While the window is open every statement takes its options from it.
    connect(this, &QObject::destroyed, [] { setOptionsReleve({}); });
}

void RecherchePret::Form_Load()
{
    // Statements printed from here use this print section.
    glb().GlbSectionImpression = QStringLiteral("IMPRESSION1");
    ListImprimante->montreImprimanteCourante();
    const QImage logo = chargeLogo(kLogo);
    if (!logo.isNull()) {
        Picture1->setPixmap(QPixmap::fromImage(logo));
        Picture1->resize(logo.size());
    }
    // The lambda reads the printer and the BVR box at each call, so a change made while the form
    // is open reaches the next statement.
    setOptionsReleve([this, logo] {
        OptionsFacture o;
        o.imprimante = ListImprimante->imprimante();
        o.logo = logo;
        o.sourceLogo = kLogo;
        o.bvr = CheckBVR->isChecked();
        return o;
    });
}

int32_t RecherchePret::CleEntree(const QListWidgetItem* Entree)
{
    // A null entry gives key 0, which every caller treats as no sheet.
    return Entree ? CLng32(Entree->data(Qt::UserRole).toDouble()) : 0;
}

void RecherchePret::RechercheFicheCredit()
{
    const Globals& g = glb();
    // A print count is a whole number: another text is told and nothing is searched.
    std::optional<double> impressions;
    // An invalid count stops the search. impressions is set only for a non-empty field and is read
    // below only under the same test.
    if (!TextNreImpression->text().isEmpty() &&
        !(impressions = ControleNombre(TextNreImpression)))
        return;
    Query q;
    // The paid-up box wins over the history box; with neither ticked, only active sheets that
    // still owe something are listed.
    if (CheckPaye->isChecked())
        q = Query(QStringLiteral("Select cle, NbreImpression, nom, Prenom, TotalFrs, TotalAcompte from pretclient "
                                 "where TotalFrs=TotalAcompte and PerteDeb = 0"));
    else if (Historique->isChecked())
        q = Query(QStringLiteral("Select cle, NbreImpression, nom, Prenom, TotalFrs, TotalAcompte from pretclient "
                                 "where PerteDeb = 0"));
    else
        q = Query(QStringLiteral("Select cle, NbreImpression, nom, Prenom, TotalFrs, TotalAcompte from pretclient "
                                 "where actif = -1 and (TotalFrs<>TotalAcompte) and PerteDeb = 0"));
    // The WHERE above is part of the text: the conditions join it with And.
    auto et = [&q](const QString& cond, const QVariantList& params) { q.append(QStringLiteral(" and ") + cond, params); };
    // The typed text is a pattern of the engine ("*" matches anything), always bound.
    auto commencePar = [&et](const QString& champ, const QString& debut) {
        // Example: "Mar" becomes the pattern "Mar*", and likeCondition supplies the condition text
        // and its bound values.
        const Query cond = JetSql::likeCondition(champ, debut + QLatin1Char('*'));
        et(cond.body(), cond.params());
    };
    if (!Nom->text().isEmpty())
        commencePar(QStringLiteral("nom"), Nom->text());
    if (!TextAdresse->text().isEmpty())
        commencePar(QStringLiteral("adresse"), TextAdresse->text());
    bool okDate = false;
    // An empty or unreadable date adds no condition; a readable one keeps sheets last printed
    // before that day.
    const double jour = DateSerial::fromText(TextDateImpression->text().trimmed(), &okDate);
    if (okDate)
        et(QStringLiteral("DateDerniereImpression < ?"), {qint64(jour)});
    if (!TextNreImpression->text().isEmpty())
        et(QStringLiteral("NbreImpression = ?"), {*impressions});
    q.orderBy(QStringLiteral("nom, prenom, cle"));

    // In control mode the base's path is shown before it is opened.
    if (g.GlbControle == 1)
        dialogs().MsgBox(TexteNumero(3157) + WinPath::shown(g.GlbBasePret.trimmed()), vbOKOnly);

    auto base = OuvreBase(g.GlbBasePret, TexteNumero(710));
    if (!base)
        return;
    Recordset rs(*base, q);
    if (!rs.isOpen()) {
        dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical, TexteNumero(710));
        return;
    }
    namespace P = PretClientF;
    // Cleared only once the query is open, so a failed search keeps the previous results.
    ListNom->clear();
    for (; !rs.eof(); rs.moveNext()) {
        const double frs = rs.fieldDouble(P::TotalFrs);
        const double acompte = rs.fieldDouble(P::TotalAcompte);
        // Example: TotalFrs 100 and TotalAcompte 40 end the entry with "40.00 100.00 60.00",
        // meaning paid, total, still due.
        ListNom->addItem(QString::number(rs.fieldLong(P::Cle)) + QStringLiteral(": ") +
                         nombreStr(rs.fieldDouble(P::NbreImpression)) + QLatin1Char(' ') + rs.fieldText(P::Nom) +
                         QLatin1Char(' ') + rs.fieldText(P::Prenom) + QStringLiteral("   ") +
                         fmt(acompte, "#0.00") + QLatin1Char(' ') + fmt(frs, "#0.00") + QLatin1Char(' ') +
                         fmt(frs - acompte, "#0.00"));
        // The key goes with its entry, never read back from the text.
        ListNom->item(ListNom->count() - 1)->setData(Qt::UserRole, double(rs.fieldLong(P::Cle)));
        // The list appears with its first entry and stays visible afterwards.
        ListNom->show();
    }
}

void RecherchePret::rechercheArticle()
{
    auto base = OuvreBase(glb().GlbBasePret, TexteNumero(710));
    if (!base)
        return;
    // Only active sheets with a line whose ListStock equals the typed number; the inner join lists
    // a sheet once per matching line.
    Recordset rs(*base, Query(QStringLiteral("Select PretClient.Cle, PretClient.Nom, PretClient.Prenom, "
                                             "PretClient.Actif, PretClient.NbreImpression from DetailPretClient "
                                             "inner join PretClient on DetailPretClient.CleClient = PretClient.Cle "
                                             "where DetailPretClient.ListStock = ? and PretClient.Actif = -1"),
                              {NoArticle->text()}));
    if (!rs.isOpen()) {
        dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical, TexteNumero(710));
        return;
    }
    ListNom->clear();
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant n = rs.field(QStringLiteral("NbreImpression"));
        ListNom->addItem(QString::number(rs.fieldLong(QStringLiteral("Cle"))) + QLatin1Char(' ') +
                         (n.isNull() ? QStringLiteral("-") : TexteNombre(n.toDouble(), FormesNombre::Quinze)) +
                         QLatin1Char(' ') +
                         rs.fieldText(QStringLiteral("Nom")) + QLatin1Char(' ') +
                         rs.fieldText(QStringLiteral("Prenom")));
        ListNom->item(ListNom->count() - 1)->setData(Qt::UserRole, double(rs.fieldLong(QStringLiteral("Cle"))));
        ListNom->show();
    }
}

void RecherchePret::AppelFiche()
{
    if (ListNom->count() == 0)
        return;
    // With no current row (-1) or the first row the first entry is taken; an empty list leaves
    // GlbClePret as it was.
    const int i = ListNom->currentRow() > 0 ? ListNom->currentRow() : 0;
    glb().GlbClePret = CleEntree(ListNom->item(i));
}

void RecherchePret::Command1_Click() { RechercheFicheCredit(); }

void RecherchePret::Command2_Click()
{
    // The till keeps the sheet it shows bound to its key: unbound, its lines could be
    // appended to that very sheet by the credit button and be owed twice.
    Unload();
}

void RecherchePret::Nom_KeyDown(int& KeyCode, int)
{
    if (KeyCode == Qt::Key_Return)
        RechercheFicheCredit();
}
// Return in the address, date and count fields runs the same search as in the name field.
void RecherchePret::TextAdresse_KeyDown(int& KeyCode, int Shift) { Nom_KeyDown(KeyCode, Shift); }
void RecherchePret::TextDateImpression_KeyDown(int& KeyCode, int Shift) { Nom_KeyDown(KeyCode, Shift); }
void RecherchePret::TextNreImpression_KeyDown(int& KeyCode, int Shift) { Nom_KeyDown(KeyCode, Shift); }

void RecherchePret::NoArticle_KeyDown(int& KeyCode, int)
{
    // An empty item number is ignored.
    if (KeyCode == Qt::Key_Return && !NoArticle->text().isEmpty())
        rechercheArticle();
}

void RecherchePret::TextJourRappel_KeyDown(int& KeyCode, int)
{
    if (KeyCode != Qt::Key_Return)
        return;
    // An invalid number stops here. Example: 30 writes today minus 30 days into the date field,
    // which the search reads as "last printed before".
    const std::optional<double> nombre = ControleNombre(TextJourRappel);
    if (!nombre)
        return;
    const auto jours = qint64(*nombre);
    TextDateImpression->setText(::Date().addDays(-jours).toString(QStringLiteral("dd.MM.yyyy")));
}

void RecherchePret::ListNom_DblClick()
{
    AppelFiche();
    Unload();
}

void RecherchePret::ListNom_KeyDown(int& KeyCode, int)
{
    if (KeyCode == Qt::Key_Return) {
        AppelFiche();
        Unload();
    } else if (KeyCode == Qt::Key_Delete) {
        supprimeFiche();
    }
}

void RecherchePret::supprimeFiche()
{
    // Without a current entry the key is 0 and nothing happens.
    const QListWidgetItem* item = ListNom->currentRow() >= 0 ? ListNom->currentItem() : nullptr;
    const int32_t cle = CleEntree(item);
    if (cle <= 0)
        return;
    auto base = OuvreBase(glb().GlbBasePret, TexteNumero(710));
    if (!base)
        return;
    // The sheet and its lines as stored when the clerk confirms: a sheet another
    // workstation changes before the delete is not deleted.
    StoredState::Loaded charge;
    DataError pourquoi;
    const QString numero = QString::number(cle);
    // The sheet is loaded first and its lines second; the first failure is reported and nothing is
    // deleted.
    if (!charge.load(*base, PretClientF::Table, numero, Query(QStringLiteral("Select * from PretClient where Cle = ?"), {cle}),
                     &pourquoi)
        || !charge.load(*base, DetailPretClientF::Table, numero,
                        Query(QStringLiteral("Select * from DetailPretClient where CleClient = ? order by rowid"), {cle}),
                        &pourquoi)) {
        ErreurBase(pourquoi);
        return;
    }
    // The clerk confirms only after both are loaded, and anything but Yes ends here.
    if (dialogs().MsgBox(TexteNumero(3098), vbYesNo + vbQuestion, TexteNumero(3086)) != vbYes)
        return;
    // The sheet goes with all its lines, or nothing goes.
    QString erreur;
    Transaction t(*base);
    // ControleCharge gets the loaded state and the search as a callback; a false result ends the
    // delete here.
    if (!ControleCharge(*base, t, charge, [this] { RechercheFicheCredit(); }, TexteNumero(3086)))
        return;
    auto efface = [&]() -> bool {
        Recordset lignes(*base, Query(QStringLiteral("Select * from DetailPretClient where CleClient = ?"), {cle}));
        // The lines go first and the sheet last; the first remove that fails stops the delete with
        // its reason.
        for (; lignes.isOpen() && !lignes.eof(); lignes.moveNext())
            if (!lignes.remove()) {
                erreur = RaisonBase(lignes.reason());
                return false;
            }
        Recordset fiche(*base, Query(QStringLiteral("Select * from PretClient where Cle = ?"), {cle}));
        // If the lines could not be opened the loop above never ran, and that is reported here.
        if (!lignes.isOpen() || !fiche.isOpen()) {
            erreur = lignes.isOpen() ? RaisonBase(fiche.reason()) : RaisonBase(lignes.reason());
            return false;
        }
        // A sheet that is already gone is no error, and the transaction is still committed.
        if (!fiche.eof() && !fiche.remove()) {
            erreur = RaisonBase(fiche.reason());
            return false;
        }
        return t.commit();
    };
    // Any failure, a failed commit included, rolls back; without a reason of its own the base's
    // reason is shown.
    if (!efface()) {
        t.rollback();
        dialogs().MsgBox(TexteNumero(752) + QChar(13) + QChar(13) +
                             (erreur.isEmpty() ? RaisonBase(base->reason()) : erreur),
                         vbCritical, TexteNumero(710));
        return;
    }
    // The list is searched again so the deleted sheet disappears from it.
    RechercheFicheCredit();
}

void RecherchePret::Command3_Click()
{
    // Without an open sale nothing is printed.
    SourceVente* caisse = venteOuverte();
    if (!caisse)
        return;
    Globals& g = glb();
    // Every listed entry is printed, not only the selected one.
    for (int i = 0; i < ListNom->count(); ++i) {
        // Each sheet goes through the till, which shows it, and is printed from its sale.
        const std::optional<Vente> fiche = caisse->chargeFiche(CleEntree(ListNom->item(i)));
        if (!fiche)
            continue;  // the sheet is gone: nothing to print or count
        const int32_t cle = fiche->cleFiche;
        if (EcritFichierPrint(*fiche, cle, 0) != 0)
            break;  // reported; the next sheets would fail the same way
        ImprimeFactureBvr(1, 0);
        // The base is opened again for each sheet; if it cannot be opened, the remaining sheets
        // are not printed.
        auto base = OuvreBase(g.GlbBasePret, TexteNumero(710));
        if (!base)
            break;
        Recordset rs(*base, Query(QStringLiteral("Select NbreImpression, DateDerniereImpression from PretClient "
                                                 "where cle = ?"),
                                  {cle}));
        if (rs.isOpen() && !rs.eof()) {
            // A sheet never counted before is printed now for the first time; the count
            // grows from what is stored, whoever else printed the sheet meanwhile.
            DataError pourquoi;
            Transaction t(*base);
            // The count increase, the date write and the commit run in one transaction. On any
            // failure one message is shown: the addTo reason if set, otherwise the recordset's
            // error, or else the base's reason.
            if (!StoredState::addTo(*base, PretClientF::Table, PretClientF::Cle, cle,
                                    {{PretClientF::NbreImpression, 1}}, &pourquoi)
                || !(rs.edit() && rs.setField(PretClientF::DateDerniereImpression, ::Date()) && rs.update())
                || !t.commit())
                dialogs().MsgBox(RaisonBase(!pourquoi.isNull() ? pourquoi
                                            : rs.lastError().isEmpty() ? base->reason()
                                                                       : rs.reason()),
                                 vbCritical, TexteNumero(710));
        }
    }
}
