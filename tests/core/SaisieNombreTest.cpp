// A number the clerk types: one reading for every box of money, rate, quantity or percentage.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLocale>

#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "platform/ScriptedDialogs.h"
#include "../support/Fixture.h"

namespace {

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
    for (const auto& c : cas) {
        const QString t = QString::fromUtf8(c.texte);
        EXPECT_EQ(LitNombreSaisi(t), c.nombre) << c.texte;
        EXPECT_EQ(LitNombreSaisi(t, FormesSaisie::Positif), c.positif) << c.texte;
        EXPECT_EQ(LitNombreSaisi(t, FormesSaisie::Entier), c.entier) << c.texte;
    }
}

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
    EXPECT_EQ(ControleNombre(&boite, "Escompte"), 0.0);  // an empty box is 0 where the box allows it
    dlg().expectMsgBox(vbOK, "Montant");
    EXPECT_EQ(ControleNombre(&boite, "Montant", FormesSaisie::Positif, std::nullopt), std::nullopt);

    glb().GlbDecalageLangue = 1000;
    boite.setText("x");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« x » ist keine gültige Zahl für « Rabatt »"));
    EXPECT_EQ(ControleNombre(&boite, "Rabatt"), std::nullopt);
}
