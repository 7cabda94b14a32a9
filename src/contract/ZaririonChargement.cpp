// Loading a stored contract into the window: its header, the client's current record, the
// open-credit mark, its lines with the entry line, and the window's pick lists.
#include "contract/Zaririon.h"
#include "contract/ZaririonEnregistrement.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "data/Database.h"
#include "data/Query.h"
#include "data/FichesOuvertes.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "data/tables/PartyTables.h"
#include "data/tables/SheetTables.h"
#include "data/tables/TillTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "core/ElementsListe.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/WholeFile.h"
#include "core/NumberText.h"
#include "core/Textes.h"

namespace {

// Article cell colours of a line with a binding-setting sheet, and with a course sheet.
const QColor kCouleurFicheMontage(180, 180, 255);
const QColor kCouleurFicheCours(255, 180, 180);

// The items of a pick-list file of the program folder, in file order; none when the file
// is missing (the pick-list editor creates it).
QStringList itemsListe(const QString& nomFichier)
{
    QString texte;
    if (!LitTexteListe(glb().GlbEmplacementProgramme + "\\" + nomFichier, &texte))
        return {};
    return ElementsListe(texte);
}

// Adds an entry to a list as the original list controls did: the text shown and the
// entry chosen stay as they were (Qt would choose the first entry added to an empty list,
// and a first name loaded into the field would give way to the list's first name).
void ajouteEntree(QComboBox* liste, const QString& texte, int position = -1)
{
    const QSignalBlocker bloque(liste);
    const int choisi = liste->currentIndex();
    const QString montre = liste->currentText();
    liste->insertItem(position < 0 ? liste->count() : position, texte);
    if (choisi < 0) {
        liste->setCurrentIndex(-1);
        if (liste->isEditable())
            liste->setEditText(montre);
    }
}

// Text of a date field, "" for null.
QString texteDate(const Recordset& rs, const QString& champ)
{
    const QDateTime d = rs.fieldDate(champ);
    return d.isValid() ? d.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

}  // namespace

// ---------------------------------------------------------------- shared helpers

int Zaririon::positionTriee(const QComboBox* liste, const QString& texte)
{
    int pos = liste->count();
    while (pos > 0 && QString::compare(liste->itemText(pos - 1), texte, Qt::CaseInsensitive) > 0)
        --pos;
    return pos;
}

// ---------------------------------------------------------------- the contract

void Zaririon::ChargeFiche()
{
    Globals& g = glb();
    const bool archiveListe = g.GlbModeOuverture == 50;
    auto base = OuvreBase(archiveListe ? g.GlbBaseArchive : g.GlbBase);
    if (!base)
        return;
    Recordset rs(*base, Query(QStringLiteral("SELECT * FROM Zaririon WHERE Cle = ?"), {g.GlbCleZaririon}));
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return;
    }
    if (rs.eof())
        return;

    // Contract number and caption.
    m_numFiche = CLng32(rs.fieldDouble(ZaririonF::Cle));
    LabelNumFiche->setText(TexteNombreSigne(rs.fieldDouble(ZaririonF::Cle)));

    Text9->setText(rs.fieldText(ZaririonF::Hotel));
    g.GlbCleEmploye = rs.fieldInt(ZaririonF::Employe);

    // Open mark: a warning, not a lock. The season archive is read only, so nothing is
    // written there; on the live contract this window takes a hold of its own, which its
    // close takes away, so one workstation's close never clears the mark another still holds.
    // What the save will compare with the stored contract (a contract loaded again keeps
    // the hold this window took).
    if (!archiveListe) {
        QString erreur;
        if (!Enregistrement::etatContrat(*base, g.GlbCleZaririon, &m_etatCharge, &erreur))
            ErreurBase(erreur);
    }
    if (!archiveListe && m_cleFicheOuverte != g.GlbCleZaririon) {
        FichesOuvertes::Ouverture ouverture;
        DataError pourquoi;
        if (FichesOuvertes::ouvre(*base, g.GlbCleZaririon, &ouverture, &pourquoi)) {
            m_cleFicheOuverte = g.GlbCleZaririon;
            m_priseFicheOuverte = ouverture.prise;
            if (ouverture.dejaOuverte)
                dialogs().MsgBox(TexteNumero(576), vbCritical);
        } else {
            ErreurBase(pourquoi);
        }
    }

    if (g.GlbCleEmploye != 0)
        AfficheEmploye();
    else
        MontreTexteListe(ComboEmploye, QStringLiteral("(Aucun) / 0 "));

    CheckLocMN->setChecked(rs.field(ZaririonF::MontantNull).toDouble() == -1);
    const QVariant typeLoc = rs.field(ZaririonF::TypeLoc);
    CheckTypeLoc->setChecked(!typeLoc.isNull() && typeLoc.toDouble() == 0);
    CheckRezudaz->setChecked(rs.field(ZaririonF::RezudazFlag).toDouble() == -1);

    // Client block as the contract holds it.
    MontreTexteListe(ComboTitre, rs.fieldText(ZaririonF::Titre));
    Text1->setText(rs.fieldText(ZaririonF::Nom));
    MontreTexteListe(text2, rs.fieldText(ZaririonF::Prenom));
    afficheTitre();
    Text3->setText(rs.fieldText(ZaririonF::Adresse));
    Text22->setText(rs.fieldText(ZaririonF::Adresse2));
    Text23->setText(rs.fieldText(ZaririonF::Adresse3));
    const QVariant numClient = rs.field(ZaririonF::NumClient);
    EcritCleClient(numClient.isNull() ? std::nullopt : std::optional<qint64>(qRound64(numClient.toDouble())));
    Text4->setText(rs.fieldText(ZaririonF::Npa));
    MontreTexteListe(Text5, rs.fieldText(ZaririonF::Localite));
    Text6->setText(rs.fieldText(ZaririonF::Telephon));
    Text7->setText(rs.fieldText(ZaririonF::Identite));

    // The client's record, always in the live database, decides the names and address.
    const qint64 cleClient = m_cleClient;
    if (cleClient > 0) {
        if (auto live = OuvreBase(g.GlbBase)) {
            Recordset client(*live, Query(QStringLiteral("SELECT * FROM Client WHERE Cle = ?"), {cleClient}));
            if (!client.isOpen()) {
                ErreurBase(client.reason());
            } else if (client.eof()) {
                EcritCleClient(0);
            } else {
                RetientClient();
                MontreTexteListe(ComboTitre, client.fieldText(ClientF::Titre));
                Text1->setText(client.fieldText(ClientF::Nom));
                MontreTexteListe(text2, client.fieldText(ClientF::Prenom));
                Text3->setText(client.fieldText(ClientF::Adresse));
                Text4->setText(client.fieldText(ClientF::Npa));
                MontreTexteListe(Text5, client.fieldText(ClientF::Localite));
                Text6->setText(client.fieldText(ClientF::Telephon));
                Text7->setText(client.fieldText(ClientF::Identite));
                MontreTexteListe(Combo1, client.fieldText(ClientF::Pays));
                for (int i = 0; i < 4; ++i) {
                    PrenomInfo[size_t(i)]->setText(client.fieldText(ClientF::prenom(i + 1)));
                    Poids[size_t(i)]->setText(client.fieldText(ClientF::poids(i + 1)));
                    Semelle[size_t(i)]->setText(client.fieldText(ClientF::sem(i + 1)));
                }
                TextCarteCredit->setText(MasqueCarte(client.fieldText(ClientF::NumCarteCredit)));
                TextEcheance->setText(client.fieldText(ClientF::DateEcheance));
                Text22->setText(client.fieldText(ClientF::Adresse2));
                Text23->setText(client.fieldText(ClientF::Adresse3));
                const QVariant rabais = client.field(ClientF::Rabais);
                TextRabais->setText(rabais.isNull() ? QStringLiteral("0") : TexteNombre(rabais.toDouble()));
                TextCAClient->setText(FormateMontant(client.fieldDouble(ClientF::CAClient)));
            }
        }
    }

    // Open credit: an active sheet, not written off, of a client whose names begin with
    // the window's, with a balance of more than one cent either way.
    bool credit = false;
    if (auto pret = OuvreBase(g.GlbBasePret)) {
        Query q(QStringLiteral("SELECT Cle, Nom, Prenom FROM PretClient"));
        q.whereLike(PretClientF::Nom, Text1->text() + "*");
        q.whereLike(PretClientF::Prenom, text2->currentText() + "*");
        q.where(QStringLiteral("Actif = -1 AND PerteDeb = 0 AND ((TotalFrs - TotalAcompte) > .01 OR "
                               "(TotalFrs - TotalAcompte) < -.01)"));
        // One sheet is enough to show the sign.
        q.append(QStringLiteral(" LIMIT 1"));
        Recordset sheets(*pret, q);
        if (!sheets.isOpen())
            ErreurBase(sheets.reason());
        credit = sheets.isOpen() && !sheets.eof();
    }
    LabelCredit->setVisible(credit);

    // The contract's own card, country, category, payment type and family panel.
    TextCarteCredit->setText(MasqueCarte(rs.fieldText(ZaririonF::NumCarteCredit)));
    TextEcheance->setText(rs.fieldText(ZaririonF::DateEcheance));
    TextEmail->setText(rs.fieldText(ZaririonF::Email));
    MontreTexteListe(Combo1, rs.fieldText(ZaririonF::Pays));
    MontreTexteListe(Combo2, rs.fieldText(ZaririonF::Categorie));
    const QString typePaiement = rs.fieldText(ZaririonF::TypePaiement);
    int choisi = -1;
    for (int i = 0; i < Combo5->count(); ++i)
        if (Combo5->itemText(i) == typePaiement)
            choisi = i;
    if (choisi >= 0) {
        Combo5->setCurrentIndex(choisi);
    } else if (!typePaiement.isEmpty() && !Combo5->isEditable()) {
        // A type the list no longer offers stays as stored, at the end so that the fee list
        // keeps its positions; an empty box would overwrite it at the next save.
        Combo5->addItem(typePaiement);
        Combo5->setCurrentIndex(Combo5->count() - 1);
    } else {
        Combo5->setCurrentIndex(-1);
        MontreTexteListe(Combo5, typePaiement);
    }
    for (int i = 0; i < 4; ++i) {
        PrenomInfo[size_t(i)]->setText(rs.fieldText(ZaririonF::prenom(i + 1)));
        Semelle[size_t(i)]->setText(TexteNombre(rs.fieldDouble(ZaririonF::sem(i + 1))));
        Poids[size_t(i)]->setText(TexteNombre(rs.fieldDouble(ZaririonF::poids(i + 1))));
    }

    // Period.
    MaskedEditDateD->setText(texteDate(rs, ZaririonF::DateD));
    MaskedEditDateF->setText(texteDate(rs, ZaririonF::DateF));

    // Amounts and flags; the cashed amount stays as stored (12.5, not 12.50), and what
    // was cashed before this opening is kept apart for the payment records of the save.
    Text16->setText(TexteNombre(rs.fieldDouble(ZaririonF::NbreArtL)));
    Text11->setText(TexteNombre(rs.fieldDouble(ZaririonF::Assurance)));
    Text13->setText(TexteNombre(rs.fieldDouble(ZaririonF::Rabais)));
    Text12->setText(TexteNombre(rs.fieldDouble(ZaririonF::Escompte)));
    Text14->setText(FormateMontant(rs.fieldDouble(ZaririonF::Encaissement)));
    Text19->setText(Text14->text());
    Text15->setPlainText(rs.fieldText(ZaririonF::Commentaire));
    CheckPasArchiver->setChecked(rs.field(ZaririonF::PasArchiver).toDouble() == -1);

    Label9->setText(JoursPeriode(MaskedEditDateD->Text(), MaskedEditDateF->Text()));
    Text18->setText(FormateMontant(rs.fieldDouble(ZaririonF::Depot)));

    ChargeDetailLoc();
    CalculeTotaux();
}

QString Zaririon::JoursPeriode(const QString& debut, const QString& fin)
{
    const QDate d = QDate::fromString(debut, QStringLiteral("dd.MM.yyyy"));
    const QDate f = QDate::fromString(fin, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid() || !f.isValid() || f < d)
        return QStringLiteral("0");
    return QString::number(d.daysTo(f) + 1);
}

// ---------------------------------------------------------------- the lines

void Zaririon::ChargeDetailLoc()
{
    Globals& g = glb();
    const QString& oui = g.GlbOui;
    const QString& non = g.GlbNon;

    // The grid is rebuilt from the stored lines alone: a line deleted since the last load
    // must not stay behind, where the next save would store it again.
    Grid1->setRows(0);

    auto base = OuvreBase(g.GlbModeOuverture == 50 ? g.GlbBaseArchive : g.GlbBase);
    if (base) {
        QString ordre;
        switch (g.GlbListeDetailLoc) {
        case 1: ordre = QStringLiteral("CleDetailLoc"); break;
        case 2: ordre = QStringLiteral("Du"); break;
        case 3: ordre = QStringLiteral("Au"); break;
        default: ordre = QStringLiteral("Loueur, Du"); break;
        }
        Query q(QStringLiteral("SELECT * FROM DetaiLoc WHERE CleLoc = ?"), {g.GlbCleZaririon});
        q.orderBy(ordre);
        Recordset rs(*base, q);
        if (!rs.isOpen())
            ErreurBase(rs.reason());
        using namespace DetaiLocGrid;
        int i = 0;
        for (; rs.isOpen() && !rs.eof(); rs.moveNext(), ++i) {
            Grid1->setRows(i + 1);
            auto marque = [&](int col, const QString& champ) {
                Grid1->setTextMatrix(i, col, storedToMark(col, rs.fieldBool(champ), oui, non));
            };
            marque(Rendu, DetaiLocF::Rendu);
            marque(Loc, DetaiLocF::Loc);
            Grid1->setTextMatrix(i, Du, texteDate(rs, DetaiLocF::Du));
            Grid1->setTextMatrix(i, Au, texteDate(rs, DetaiLocF::Au));
            Grid1->setTextMatrix(i, Article, rs.fieldText(DetaiLocF::Article));
            Grid1->setTextMatrix(i, Loueur, rs.fieldText(DetaiLocF::Loueur));
            Grid1->setTextMatrix(i, Consigne, rs.fieldText(DetaiLocF::Consigne));
            marque(Assurance, DetaiLocF::Assurance);
            marque(Baton, DetaiLocF::Baton);
            marque(Vendu, DetaiLocF::Vendu);
            Grid1->setTextMatrix(i, MarquesMod, rs.fieldText(DetaiLocF::MarquesMod));
            Grid1->setTextMatrix(i, Cat, rs.fieldText(DetaiLocF::Cat));
            EcritNombreLigne(i, NbreJours, rs.fieldDouble(DetaiLocF::NbreJours));
            EcritNombreLigne(i, NbreJoursAvant, rs.fieldDouble(DetaiLocF::NbreJoursAvant));
            EcritMontantLigne(i, Montant, rs.fieldDouble(DetaiLocF::Montant));
            EcritNombreLigne(i, CleDetailLoc, rs.fieldDouble(DetaiLocF::CleDetailLoc));
            marque(Test, DetaiLocF::Test);
            Grid1->setTextMatrix(i, CatAss, rs.fieldText(DetaiLocF::CatAss));
            const QVariant montantCatAss = rs.field(DetaiLocF::MontantCatAss);
            if (montantCatAss.isNull())
                Grid1->setTextMatrix(i, MontantCatAss, QString());
            else
                EcritMontantLigne(i, MontantCatAss, montantCatAss.toDouble());
            const double fiche = rs.fieldDouble(DetaiLocF::DateFiche);
            const double ficheCours = rs.fieldDouble(DetaiLocF::DateFicheCours);
            EcritNombreLigne(i, DateFiche, fiche);
            EcritNombreLigne(i, DateFicheCours, ficheCours);
            EcritMontantLigne(i, MontantLocVente, rs.fieldDouble(DetaiLocF::MontantLocVente));

            // The article cell shows which sheets the line has; the course sheet wins.
            QColor couleur;
            if (fiche > 0)
                couleur = kCouleurFicheMontage;
            if (ficheCours > 0)
                couleur = kCouleurFicheCours;
            Grid1->setCellColor(i, Article, couleur);
        }
    }

    // The entry line, dated from now to the contract's last day.
    const int r = Grid1->Rows();
    Grid1->setRows(r + 1);
    for (int col : {DetaiLocGrid::Rendu, DetaiLocGrid::Loc, DetaiLocGrid::Assurance, DetaiLocGrid::Baton,
                    DetaiLocGrid::Vendu, DetaiLocGrid::Test})
        Grid1->setTextMatrix(r, col, non);
    EcritNombreLigne(r, DetaiLocGrid::NbreJours, 1);
    const QDate debut = debutLigneAjoutee();
    Grid1->setTextMatrix(r, DetaiLocGrid::Du, debut.toString(QStringLiteral("dd.MM.yyyy")));
    const QString texteFin = MaskedEditDateF->Text();
    QDate fin = QDate::fromString(texteFin, QStringLiteral("dd.MM.yyyy"));
    if (fin.isValid() && fin >= debut) {
        Grid1->setTextMatrix(r, DetaiLocGrid::Au, texteFin);
    } else {
        fin = debut;
        Grid1->setTextMatrix(r, DetaiLocGrid::Au, debut.toString(QStringLiteral("dd.MM.yyyy")));
    }
    EcritNombreLigne(r, DetaiLocGrid::NbreJours, double(debut.daysTo(fin) + 1));
    Grid1->setRow(r);
    Grid1->setCol(DetaiLocGrid::NbreJours);
}

// ---------------------------------------------------------------- the lists

void Zaririon::ChargeCategories()
{
    auto base = OuvreBase(glb().GlbBase);
    if (!base)
        return;
    Recordset rs(*base, Query(QStringLiteral("SELECT Nom, Rabais, Escompte FROM Categorie")));
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return;
    }
    // Three parallel lists: one index addresses one category in each.
    for (; !rs.eof(); rs.moveNext()) {
        ajouteEntree(Combo2, rs.fieldText(CategorieF::Nom));
        ajouteEntree(Combo3, TexteNombreSigne(rs.fieldDouble(CategorieF::Rabais)));
        ajouteEntree(Combo4, TexteNombreSigne(rs.fieldDouble(CategorieF::Escompte)));
    }
}

void Zaririon::ChargeEmployes()
{
    ajouteEntree(ComboEmploye, QStringLiteral("(Aucun) \\0"));
    auto base = OuvreBase(glb().GlbBase);
    if (!base)
        return;
    Recordset rs(*base, EmployeF::Table);
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return;
    }
    // The seller entry is the beginning of the ski man's entry: the activation finds one
    // from the other by that prefix, and the saves read the key after the "\".
    for (; !rs.eof(); rs.moveNext()) {
        const QString nom = rs.fieldText(EmployeF::Nom) + " " + rs.fieldText(EmployeF::Prenom);
        ajouteEntree(ComboEmploye, nom + " \\" + TexteNombre(rs.fieldDouble(EmployeF::Cle)));
        ajouteEntree(ComboVendeur, nom);
    }
}

void Zaririon::AfficheEmploye()
{
    auto base = OuvreBase(glb().GlbBase);
    if (!base)
        return;
    Recordset rs(*base, Query(QStringLiteral("SELECT * FROM Employe WHERE Cle = ?"), {glb().GlbCleEmploye}));
    if (rs.eof())
        return;
    MontreTexteListe(ComboEmploye, rs.fieldText(EmployeF::Prenom) + "   " + rs.fieldText(EmployeF::Nom) + " \\" +
                                  TexteNombre(rs.fieldDouble(EmployeF::Cle)));
}

void Zaririon::ChargePays()
{
    // Put in order first (an item after its equals, as the list places it), so that each
    // entry finds its place at the end of the list instead of walking through it.
    QStringList liste = itemsListe(QStringLiteral("pays.dat"));
    std::stable_sort(liste.begin(), liste.end(),
                     [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    for (const QString& pays : liste)
        ajouteEntree(Combo1, pays, positionTriee(Combo1, pays));
}

void Zaririon::ChargePrenoms()
{
    for (const QString& prenom : itemsListe(QStringLiteral("prenom.dat")))
        ajouteEntree(text2, prenom);
}

void Zaririon::ChargeTypesPaiement()
{
    auto base = OuvreBase(glb().GlbBase);
    if (!base)
        return;
    Recordset rs(*base, TypePaiementF::Table);
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return;
    }
    // The list is sorted by name; each fee goes to the place its type's name takes.
    for (; !rs.eof(); rs.moveNext()) {
        const QString nom = rs.fieldText(TypePaiementF::TypePaiement);
        const int pos = positionTriee(Combo5, nom);
        ajouteEntree(Combo5, nom, pos);
        // The fee is kept beside its text, as the number the payment is charged with.
        const double frais = rs.fieldDouble(TypePaiementF::Pourcent);
        ajouteEntree(ComboFraisCaisse, TexteNombre(frais), pos);
        ComboFraisCaisse->setItemData(pos, frais);
    }
    const int defaut = glb().GlbNumTypePaiement;
    if (Combo5->count() == 0)
        return;
    if (defaut >= 0 && defaut < Combo5->count()) {
        Combo5->setCurrentIndex(defaut);
        ComboFraisCaisse->setCurrentIndex(defaut);
    } else {
        Combo5->setCurrentIndex(-1);
        ComboFraisCaisse->setCurrentIndex(-1);
        dialogs().MsgBox(TexteNumero(552), vbOKOnly);
    }
}
