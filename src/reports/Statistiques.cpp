/*
 * Runs one statistics dialog whose contents depend on the number in glb().GlbModeOuverture. The
 * constructor builds and lays out the controls and routes keys, and Form_Load fills what the
 * constructor leaves empty: chart types, today's dates and the selection list. Form_Load also
 * enables, disables or hides controls for the current number. Every list entry goes through
 * AjouteTrie, which keeps Combo1 in collation order by inserting each item at its place. Analyse,
 * by button or F7, goes to CalculeStatistique: it reads the period, then either calls a count, sum
 * or size-table routine or opens the chart window.
 */
#include "reports/Statistiques.h"

#include <algorithm>

#include <QCollator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/PartyTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "reports/Graphiques.h"
#include "core/ElementsListe.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/SaisieNombre.h"
#include "core/WholeFile.h"
#include "core/Textes.h"

namespace {

// The list sorts as the reader does: accents with their letter, capitals with small ones.
const QCollator& ordreListe()
{
    // Built once on the first call and shared afterwards. The French Swiss locale puts accented
    // letters beside their base letter, and case-insensitivity puts "a" beside "A".
    static const QCollator ordre = [] {
        QCollator c{QLocale(QLocale::French, QLocale::Switzerland)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return ordre;
}

}  // namespace

statistiques::statistiques(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("statistiques"));
    // Strips the '&' mnemonic marker that the text carries as a menu caption, so the title shows
    // plain text.
    setWindowTitle(TexteNumero(164).remove(QLatin1Char('&')));
    // Custom hints keep only the title bar and the close button, with no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(TexteNumero(924), this);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    // With NoInsert the user can type freely, for example a hotel prefix for F6, without the typed
    // text becoming a list item.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setEditText(QStringLiteral("Tous"));
    Label3 = new QLabel(TexteNumero(26), this);
    Text1 = new QLineEdit(this);
    Label4 = new QLabel(TexteNumero(27), this);
    Text2 = new QLineEdit(this);
    Label2 = new QLabel(TexteNumero(925), this);
    Combo2 = new QComboBox(this);
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Command1 = new QPushButton(TexteNumero(926), this);
    Command2 = new QPushButton(TexteNumero(22), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Text2->setObjectName(QStringLiteral("Text2"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));

    // Three rows: the selection, the dates, the chart type with the two buttons.
    auto* grille = new QGridLayout;
    grille->addWidget(Label1, 0, 0);
    grille->addWidget(Combo1, 0, 1, 1, 3);
    grille->addWidget(Label3, 1, 0);
    grille->addWidget(Text1, 1, 1);
    grille->addWidget(Label4, 1, 2);
    grille->addWidget(Text2, 1, 3);
    grille->addWidget(Label2, 2, 0);
    grille->addWidget(Combo2, 2, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(Command1);
    boutons->addWidget(Command2);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(grille);
    tout->addLayout(boutons);
    // Design size in twips at 15 per pixel: 5775/15 by 2175/15 gives 385 by 145 pixels, and it is
    // fixed so the dialog cannot be resized.
    setFixedSize(5775 / 15, 2175 / 15);

    connect(Command1, &QPushButton::clicked, this, &statistiques::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &statistiques::Command2_Click);
    // Every control except Combo1 shares this handler: Escape closes and F7 analyses.
    const auto touche = [this](int& KeyCode, int) { ToucheStatistique(KeyCode); };
    for (QWidget* c : {static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2)})
        routeKeys(c, touche);
    // Combo1 gets its own handler, which adds F6 for the hotel search before the shared keys.
    routeKeys(Combo1, [this](int& KeyCode, int Shift) { Combo1_KeyDown(KeyCode, Shift); });
}

void statistiques::Form_Load()
{
    // The chart type is read from the item's leading number: the words may change with the language.
    Combo2->addItems({TexteNumero(3163), TexteNumero(3164), QStringLiteral("3 - 2D Bar"), QStringLiteral("4 - 3D Bar")});
    Combo2->setCurrentIndex(0);
    // Shows the first type's text in the editable field as well as selecting it.
    Combo2->setEditText(TexteNumero(3163));
    // A chart type may be typed by its number.
    DeclareNombre(Combo2->lineEdit(), [this] { return Label2->text(); },
                  FormesSaisie::Entre(FormesSaisie::Entier, 1, std::max(1, int(Combo2->count()))));
    // Both dates default to today, and equal dates mean "no period" to LitPeriode.
    const QString aujourdhui = Date().toString(QStringLiteral("dd.MM.yyyy"));
    Text1->setText(aujourdhui);
    Text2->setText(aujourdhui);
    // "Tous" is added through AjouteTrie, so it takes its sorted place among the entries loaded
    // after it rather than staying first.
    AjouteTrie(QStringLiteral("Tous"));
    Combo1->setEditText(QStringLiteral("Tous"));

    const int16_t numero = glb().GlbModeOuverture;
    // The size usage table (25) takes no period.
    if (numero == 25) {
        Text1->setEnabled(false);
        Text2->setEnabled(false);
    }
    // The counts (8 to 11) use neither a period nor a chart type.
    if (numero >= 8 && numero <= 11) {
        Combo2->setEnabled(false);
        Text1->setEnabled(false);
        Text2->setEnabled(false);
    }

    const auto cache = [this] {
        Label1->setVisible(false);
        Combo1->setVisible(false);
    };
    switch (numero) {
    case 1: {
        setWindowTitle(texteLangue("StaCACatArt"));
        Label1->setText(texteLangue("Article"));
        // If the database does not open, the list keeps only "Tous".
        auto base = OuvreBase(glb().GlbBase);
        if (!base)
            break;
        Recordset rs(*base, Query(QStringLiteral("Select CategoriePrix, nomcat From Tarif")));
        for (; !rs.eof(); rs.moveNext())
            AjouteTrie(rs.fieldText(TarifF::CategoriePrix) + QStringLiteral("   ") + rs.fieldText(TarifF::NomCat));
        break;
    }
    case 2: {
        setWindowTitle(texteLangue("StaCACatClient"));
        Label1->setText(texteLangue("StaCatClient"));
        auto base = OuvreBase(glb().GlbBase);
        if (!base)
            break;
        Recordset rs(*base, Query(QStringLiteral("Select Nom from Categorie")));
        for (; !rs.eof(); rs.moveNext())
            AjouteTrie(rs.fieldText(CategorieF::Nom));
        break;
    }
    // The hotel list starts empty, even without "Tous": it is filled by F6 from text the user
    // types.
    case 3:
        setWindowTitle(texteLangue("StaCAHotel"));
        Label1->setText(texteLangue("StaHotelF6"));
        Combo1->clear();
        Combo1->setEditText(QString());
        break;
    case 4:
        setWindowTitle(texteLangue("StaCAPays"));
        Label1->setText(texteLangue("StaPays"));
        ChargePays();
        break;
    case 5:
        setWindowTitle(texteLangue("StaCATypePai"));
        Label1->setText(texteLangue("StaTypePai"));
        // A fixed list of payment types, sorted as it is added.
        for (const char* t : {"Paiement comptant", "Facturation", "Sans paiement", "Carte de crédit", "Bon Voucher", "Autres"})
            AjouteTrie(QString::fromUtf8(t));
        break;
    case 6: setWindowTitle(texteLangue("StaCATailleSki")); cache(); break;
    case 7: setWindowTitle(texteLangue("StaCATailleSno")); cache(); break;
    case 8: setWindowTitle(texteLangue("StaCANreLocSaiArch")); cache(); break;
    case 9: setWindowTitle(texteLangue("StaCANreLocJouArch")); cache(); break;
    case 10: setWindowTitle(texteLangue("StaNreLocSaiCrs")); cache(); break;
    case 11: setWindowTitle(texteLangue("StaNreLocJouCrs")); cache(); break;
    case 25:
        setWindowTitle(TexteNumero(3165));
        Label1->setText(texteLangue("StaTypeArticle"));
        ChargeTypesArticle();
        Label2->setVisible(false);
        Combo2->setVisible(false);
        break;
    default: break;  // 20, 21, 23 keep the design caption and "Tous"
    }
    // The list's own selection must not overwrite the proposed "Tous".
    if (numero != 3)
        Combo1->setEditText(QStringLiteral("Tous"));
}

// Walks back from the end while the previous item sorts after Texte, then inserts there. Example:
// with [Allemagne, Tous], adding "France" passes "Tous" and stops after "Allemagne", giving
// [Allemagne, France, Tous]. An equal item stops the walk, so duplicates are kept and go after the
// earlier copy.
void statistiques::AjouteTrie(const QString& Texte)
{
    int pos = Combo1->count();
    while (pos > 0 && ordreListe().compare(Combo1->itemText(pos - 1), Texte) > 0)
        --pos;
    Combo1->insertItem(pos, Texte);
}

void statistiques::ChargePays()
{
    // A missing country file leaves the list with "Tous" alone.
    QString texte;
    // The file path is the program folder joined with a backslash.
    if (!LitTexteListe(glb().GlbEmplacementProgramme + QStringLiteral("\\pays.dat"), &texte))
        return;
    QStringList pays = ElementsListe(texte);
    // In order first, so that each country finds its place at the end of the list.
    std::stable_sort(pays.begin(), pays.end(),
                     [](const QString& a, const QString& b) { return ordreListe().compare(a, b) < 0; });
    for (const QString& item : pays)
        AjouteTrie(item);
}

void statistiques::ChargeTypesArticle()
{
    for (const char* t : {"Ski", "Snowboard", "Chaussures", "Luges", "Bâtons", "Ski de f.", "Big foot", "Soft boots",
                          "Hard boots", "Patins", "Raquette", "Skwal", "Télémark", "Bob"})
        AjouteTrie(QString::fromUtf8(t));
}

void statistiques::Command1_Click() { CalculeStatistique(); }

void statistiques::Command2_Click() { Unload(); }

// Setting KeyCode to 0 marks the key as handled; any other key passes through unchanged.
void statistiques::ToucheStatistique(int& KeyCode)
{
    if (KeyCode == Qt::Key_Escape) {
        KeyCode = 0;
        Unload();
    } else if (KeyCode == Qt::Key_F7) {
        KeyCode = 0;
        CalculeStatistique();
    }
}

void statistiques::Combo1_KeyDown(int& KeyCode, int /*Shift*/)
{
    // F6 is handled only here, on the selection box.
    if (KeyCode == Qt::Key_F6) {
        KeyCode = 0;
        RechercheHotel();
        return;
    }
    ToucheStatistique(KeyCode);
}

void statistiques::RechercheHotel()
{
    const QString texte = Combo1->currentText().trimmed();
    // The trimmed text needs at least four characters before the database is asked.
    if (texte.size() < 4) {
        dialogs().MsgBox(texteLangue("MsgMin4Car"), vbOKOnly);
        return;
    }
    auto base = OuvreBase(glb().GlbBase);
    if (!base)
        return;
    // The two bounds are made from the typed text by DecrementeDernierCar and IncrementeDernierCar
    // and passed as the query's parameters.
    Recordset rs(*base, Query(QStringLiteral("Select residence from hotel where residence between ? and ?"),
                              {DecrementeDernierCar(texte), IncrementeDernierCar(texte)}));
    // A failed query is reported through ErreurBase and leaves the list as it was.
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return;
    }
    Combo1->clear();
    Combo1->setEditText(QString());
    for (; !rs.eof(); rs.moveNext())
        AjouteTrie(rs.fieldText(HotelF::Residence));
    // Inserting the first item into an empty editable combo box makes it current and shows its
    // text, so the edit text is cleared again after filling.
    Combo1->setEditText(QString());
}

bool statistiques::LitPeriode(double& Debut, double& Fin)
{
    // Both values are zeroed first, so each return leaves them defined.
    Debut = Fin = 0;
    // The raw texts are compared without trimming, and equal texts return true with 0 and 0 even
    // when they are not dates.
    if (Text1->text() == Text2->text())
        return true;
    bool ok = false;
    // The end date is parsed first, so when both are wrong the user hears about the end date.
    Fin = DateSerial::fromText(Text2->text().trimmed(), &ok);
    if (!ok) {
        // Both are reset on failure, so the caller never gets half a period.
        Debut = Fin = 0;
        dialogs().MsgBox(TexteNumero(529), vbExclamation);
        Text2->setFocus();
        Text2->selectAll();
        return false;
    }
    Debut = DateSerial::fromText(Text1->text().trimmed(), &ok);
    if (!ok) {
        Debut = Fin = 0;
        dialogs().MsgBox(TexteNumero(531), vbExclamation);
        Text1->setFocus();
        Text1->selectAll();
        return false;
    }
    DateSerial::orderPeriod(Debut, Fin);
    return true;
}

void statistiques::CalculeStatistique()
{
    double debut = 0, fin = 0;
    if (!LitPeriode(debut, fin))
        return;
    const int16_t numero = glb().GlbModeOuverture;
    switch (numero) {
    case 8:
    case 9:
    case 10:
    // The counts ignore the period that was just read.
    case 11: CompteContrats(numero); return;
    case 20:
    case 21: EncaisseContrats(numero, debut, fin); return;
    case 23: ChiffreAssurance(debut, fin); return;
    case 25: UtilisationTailles(); return;
    default: break;
    }
    // Any number not handled above and outside 1 to 7 does nothing.
    if (numero < 1 || numero > 7)
        return;

    // The chart window lives on the stack for the length of the modal display only.
    const auto montreGraphique = [this] {
        Graphiques g(this);
        showModal(g);
    };
    // "Tous" skips both checks below, so the chart opens even when the two dates are equal.
    if (Combo1->currentText() == QLatin1String("Tous")) {
        montreGraphique();
        return;
    }
    // Only the hotel statistic (3) needs at least four characters, the same minimum as the F6
    // search.
    const bool assezLong = numero != 3 || Combo1->currentText().trimmed().size() > 3;
    // A specific selection needs a real period, and this check runs first, so when both checks
    // fail only the date message is shown.
    if (Text1->text() == Text2->text()) {
        dialogs().MsgBox(texteLangue("MsgDateDF"), vbInformation);
        return;
    }
    if (!assezLong) {
        dialogs().MsgBox(texteLangue("MsgMin4Car"), vbInformation);
        return;
    }
    montreGraphique();
}
