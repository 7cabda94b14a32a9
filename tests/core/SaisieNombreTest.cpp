// A number the clerk types: one reading for every box of money, rate, quantity or percentage.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLocale>

#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedDialogs.h"
#include "../support/Fixture.h"

namespace {

// This sets the workstation's default QLocale for one scope. The destructor restores the C locale,
// not whatever default held before.
struct LocalePoste {
    explicit LocalePoste(const QLocale& l) { QLocale::setDefault(l); }
    ~LocalePoste() { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

TEST(SaisieNombre, ReadsDigitsWithOneMarkAndRefusesTheRest)
{
    const std::optional<double> refuse;
    const struct {
        const char* texte;
        std::optional<double> nombre;  // with a sign allowed
        std::optional<double> positif; // without
        std::optional<double> entier;  // whole, no sign
    } cas[] = {
        {"12.50", 12.5, 12.5, refuse},
        {"12,50", 12.5, 12.5, refuse},
        {" 12.5 ", 12.5, 12.5, refuse},
        {"\t7\t", 7, 7, 7},
        {"-3", -3, refuse, refuse},
        {"+3", 3, refuse, refuse},
        {"-0", 0, refuse, refuse},
        {".5", 0.5, 0.5, refuse},
        {"12.", 12, 12, refuse},
        // The Swiss thousands mark, in groups of three before the decimals only.
        {"1'250.00", 1250, 1250, refuse},
        {"1\u2019250,5", 1250.5, 1250.5, refuse},
        {"-12'345'678", -12345678, refuse, refuse},
        {"1'250", 1250, 1250, 1250},
        {"12'50", refuse, refuse, refuse},
        {"1234'567", refuse, refuse, refuse},
        {"'250", refuse, refuse, refuse},
        {"1'250'", refuse, refuse, refuse},
        {"0.123'456", refuse, refuse, refuse},
        {"abc", refuse, refuse, refuse},
        {"", refuse, refuse, refuse},
        {"   ", refuse, refuse, refuse},
        {"1.2.3", refuse, refuse, refuse},
        {"1.250,00", refuse, refuse, refuse},
        {"1,250.00", refuse, refuse, refuse},
        {"12a", refuse, refuse, refuse},
        {"12 50", refuse, refuse, refuse},
        {"- 3", refuse, refuse, refuse},
        {"1e3", refuse, refuse, refuse},
        {".", refuse, refuse, refuse},
        {"-", refuse, refuse, refuse},
        {"&H10", refuse, refuse, refuse},
        {"\u0661\u0662", refuse, refuse, refuse},  // digits of another script
    };
    // Every text is checked against all three forms, so one table covers each box kind.
    for (const auto& c : cas) {
        const QString t = QString::fromUtf8(c.texte);
        EXPECT_EQ(LitNombreSaisi(t), c.nombre) << c.texte;
        EXPECT_EQ(LitNombreSaisi(t, FormesSaisie::Positif), c.positif) << c.texte;
        EXPECT_EQ(LitNombreSaisi(t, FormesSaisie::Entier), c.entier) << c.texte;
    }
}

// A comma is the decimal mark except where the workstation's locale groups thousands with it. In
// that case "1,250" is ambiguous and refused.
TEST(SaisieNombre, TheCommaIsTheDecimalMarkUnlessTheWorkstationGroupsThousandsWithIt)
{
    {
        const LocalePoste poste(QLocale(QLocale::French, QLocale::Switzerland));
        EXPECT_EQ(LitNombreSaisi("12,50"), 12.5);
        EXPECT_EQ(LitNombreSaisi("12.50"), 12.5);
    }
    {
        const LocalePoste poste(QLocale(QLocale::German, QLocale::Switzerland));  // writes 12.50
        EXPECT_EQ(LitNombreSaisi("12,50"), 12.5);
    }
    {
        // Here "1,250" is a thousand and more: refused rather than read as 1.25.
        const LocalePoste poste(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(LitNombreSaisi("1,250"), std::nullopt);
        EXPECT_EQ(LitNombreSaisi("12.50"), 12.5);
    }
}

class SaisieNombreBoite : public ShopFixture {};

// A refused text is never read as 0: NombreCourant keeps the last good number, 12.5.
// ControleNombre names the caption without its trailing " :", leaves the text in the box and
// selects it for retyping.
TEST_F(SaisieNombreBoite, AWrongTextIsToldNamingTheBoxAndTheFormAndTheBoxKeepsItsLastNumber)
{
    QLineEdit boite;
    boite.setText("12.50");
    EXPECT_EQ(NombreCourant(&boite), 12.5);
    boite.setText("abc");
    EXPECT_EQ(NombreCourant(&boite), 12.5);  // the half-typed or wrong text never counts as 0

    dlg().expectMsgBox(vbOK, QString::fromUtf8("« abc » n'est pas un nombre valable pour « Escompte ». "
                                               "Tapez un nombre avec un point ou une virgule"));
    EXPECT_EQ(ControleNombre(&boite, "Escompte :"), std::nullopt);
    EXPECT_EQ(boite.text(), "abc");
    EXPECT_EQ(boite.selectedText(), "abc");

    boite.setText("-2");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« -2 » n'est pas un nombre valable pour « Quantité ». "
                                               "Tapez un nombre entier sans signe"));
    EXPECT_EQ(ControleNombre(&boite, "Quantité", FormesSaisie::Entier), std::nullopt);

    boite.clear();
    // With the default empty value an empty box reads 0. Passing std::nullopt instead makes an
    // empty box a refusal, whose message names the box.
    EXPECT_EQ(ControleNombre(&boite, "Escompte"), 0.0);  // an empty box is 0 where the box allows it
    dlg().expectMsgBox(vbOK, "Montant");
    EXPECT_EQ(ControleNombre(&boite, "Montant", FormesSaisie::Positif, std::nullopt), std::nullopt);

    glb().GlbDecalageLangue = 1000;
    boite.setText("x");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« x » ist keine gültige Zahl für « Rabatt »"));
    EXPECT_EQ(ControleNombre(&boite, "Rabatt"), std::nullopt);
    // This box is read on purpose without a declaration: it is noted as any other would be.
    EXPECT_EQ(NombresNonDeclares(), QStringList{"QLineEdit / "});
}

TEST(SaisieNombre, MoreThanFifteenDigitsOrBeyondTheBoundsIsRefusedNeverRounded)
{
    using R = RefusNombre;
    // The bounds 1 and 7 are inclusive whole numbers, as "007" and "-1" within Entre(Nombre, -1,
    // 1) show.
    const FormeSaisie categorie = FormesSaisie::Entre(FormesSaisie::Entier, 1, 7);
    const struct {
        const char* texte;
        FormeSaisie forme;
        R refus;
    } cas[] = {
        {"123456789012345", {}, R::Aucun},           // 15 digits: held exactly
        {"1234567890123456", {}, R::TropDeChiffres},
        {"9007199254740993", {}, R::TropDeChiffres},  // would read 9007199254740992
        {"12345678901234567.89", {}, R::TropDeChiffres},
        {"1'234'567'890.123456", {}, R::TropDeChiffres},
        {"0.000000000000001", {}, R::Aucun},          // zeros before the first digit count for nothing
        {"12.500000000000000000", {}, R::Aucun},      // nor zeros after the last
        {"007", categorie, R::Aucun},
        {"8", categorie, R::HorsLimites},
        {"0", categorie, R::HorsLimites},
        {"7,5", categorie, R::PasUnNombre},
        {"-1", FormesSaisie::Entre(FormesSaisie::Nombre, -1, 1), R::Aucun},
        {"1.01", FormesSaisie::Entre(FormesSaisie::Nombre, -1, 1), R::HorsLimites},
    };
    for (const auto& c : cas) {
        const LectureNombre lu = LitNombreSaisiDetail(QString::fromUtf8(c.texte), c.forme);
        EXPECT_EQ(lu.refus, c.refus) << c.texte;
        // A number is present exactly when there is no refusal, and the short reader
        // LitNombreSaisi agrees with the detailed one.
        EXPECT_EQ(lu.nombre.has_value(), c.refus == R::Aucun) << c.texte;
        EXPECT_EQ(LitNombreSaisi(QString::fromUtf8(c.texte), c.forme), lu.nombre) << c.texte;
    }
}

TEST_F(SaisieNombreBoite, ADeclaredBoxIsReadByItsDeclarationAndEachRefusalSaysWhy)
{
    QLineEdit boite;
    boite.setObjectName("Text5");
    EXPECT_FALSE(NombreDeclare(&boite));
    QString nom = "Catégorie :";
    // The caption is a lambda, so it is called when a message is built; changing nom later changes
    // the message.
    DeclareNombre(&boite, [&nom] { return nom; }, FormesSaisie::Entre(FormesSaisie::Entier, 1, 7));
    ASSERT_TRUE(NombreDeclare(&boite));
    EXPECT_FALSE(NombreDeclare(&boite)->forme.decimales);
    EXPECT_EQ(NombreDeclare(&boite)->forme.maximum, 7);

    boite.setText("8");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« 8 » est hors des limites de « Catégorie » : tapez un nombre de 1 à 7."));
    // With no arguments, ControleNombre takes its form and caption from the declaration, and the
    // bounds message states the range 1 to 7.
    EXPECT_EQ(ControleNombre(&boite), std::nullopt);
    boite.setText("7,5");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« 7,5 » n'est pas un nombre valable pour « Catégorie ». "
                                               "Tapez un nombre entier sans signe"));
    EXPECT_EQ(ControleNombre(&boite), std::nullopt);
    boite.setText("3");
    EXPECT_EQ(ControleNombre(&boite), 3.0);
    EXPECT_EQ(NombreCourant(&boite), 3.0);

    // The caption is asked at the moment of the message, in the language of the moment.
    nom = "Kategorie";
    glb().GlbDecalageLangue = 1000;
    boite.setText("9007199254740993");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« 9007199254740993 » hat zu viele Ziffern für « Kategorie »"));
    EXPECT_EQ(ControleNombre(&boite), std::nullopt);
    // A declared box is never listed as undeclared.
    EXPECT_TRUE(NombresNonDeclares().isEmpty());

    // A box read as a number without a declaration is noted, so that the tests find it.
    QWidget fenetre;
    fenetre.setObjectName("Fenetre");
    // The line edit is owned by fenetre and is deleted with it; its noted entry shows the parent's
    // class, QWidget, and its own name.
    auto* autre = new QLineEdit(&fenetre);
    autre->setObjectName("Text9");
    autre->setText("2");
    EXPECT_EQ(NombreCourant(autre), 2.0);
    EXPECT_EQ(NombresNonDeclares(), QStringList{"QWidget / Text9"});
    // Reading the list empties it.
    EXPECT_TRUE(NombresNonDeclares().isEmpty());
}

TEST_F(SaisieNombreBoite, AGridColumnDeclaredForNumbersReadsItsCellsAndKeepsTheNumberBesideTheText)
{
    FlexGrid grille;
    grille.setObjectName("Grid1");
    grille.setCols(3);
    grille.setRows(3);
    // Column 2 alone is declared for numbers; ColonnesNombre lists it and ColonneNombre is false
    // for column 1.
    DeclareColonneNombre(&grille, 2, [] { return QStringLiteral("Montant"); }, FormesSaisie::Positif);
    EXPECT_EQ(ColonnesNombre(&grille), QList<int>{2});
    EXPECT_FALSE(ColonneNombre(&grille, 1));

    EXPECT_EQ(ControleCellule(&grille, 2, "1'250,50"), 1250.5);
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« abc » n'est pas un nombre valable pour « Montant »"));
    EXPECT_EQ(ControleCellule(&grille, 2, "abc"), std::nullopt);
    dlg().expectMsgBox(vbOK, QString::fromUtf8("pour « Montant »"));
    // An empty cell is refused unless an empty value is passed, as 0.0 is on the next call.
    EXPECT_EQ(ControleCellule(&grille, 2, ""), std::nullopt);
    EXPECT_EQ(ControleCellule(&grille, 2, "", 0.0), 0.0);

    grille.setNumberMatrix(1, 2, 1250.5, "1250.50");
    EXPECT_EQ(grille.TextMatrix(1, 2), "1250.50");
    EXPECT_EQ(grille.NumberMatrix(1, 2), 1250.5);
    // AddItem inserts at row 1, so the old row 1 moves to row 2 along with its number.
    grille.AddItem("a\tb\t3", 1);  // rows move with their numbers
    EXPECT_EQ(grille.NumberMatrix(2, 2), 1250.5);
    EXPECT_EQ(grille.NumberMatrix(1, 2), std::nullopt);  // a text written alone has no number
    // Writing text alone clears the number beside it, and Clear removes every number.
    grille.setTextMatrix(2, 2, "x");
    EXPECT_EQ(grille.NumberMatrix(2, 2), std::nullopt);
    grille.setNumberMatrix(2, 2, 4, "4.00");
    grille.Clear();
    EXPECT_EQ(grille.NumberMatrix(2, 2), std::nullopt);
    EXPECT_TRUE(NombresNonDeclares().isEmpty());
}
