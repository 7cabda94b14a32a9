// The text of a list's cell for a field value: the rental list writes its amounts and
// flags in list form, the reservation list shows them as read.
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "core/CellText.h"
#include "data/DateSerial.h"

TEST(CellText, TheListsDifferOnlyInTheirOtherNumberFields)
{
    const double jour = DateSerial::toSerial(QDateTime(QDate(2026, 12, 24), QTime(15, 30)));
    const struct {
        QVariant v;
        FieldType type;
        const char* montants;
        const char* telsQuels;
    } cas[] = {
        {QVariant(), FieldType::Double, "", ""},
        {QVariant(jour), FieldType::DateTime, "24.12.2026", "24.12.2026"},
        {QVariant(qlonglong(42)), FieldType::Counter, "42", "42"},
        {QVariant(7.0), FieldType::Long, "7", "7"},
        {QVariant(12.5), FieldType::Currency, "12.50", "12.5"},
        {QVariant(-0.001), FieldType::Double, "0.00", "-0.001"},
        {QVariant(qlonglong(-1)), FieldType::YesNo, "-1", "-1"},
        {QVariant(2.0), FieldType::Byte, "2", "2"},
        {QVariant(QStringLiteral("Dupont")), FieldType::Text, "Dupont", "Dupont"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(TexteCellule(c.v, c.type, NombresCellule::Montants), QString::fromUtf8(c.montants)) << c.montants;
        EXPECT_EQ(TexteCellule(c.v, c.type, NombresCellule::TelsQuels), QString::fromUtf8(c.telsQuels)) << c.telsQuels;
    }
}

TEST(CellText, TheMasterFilesShowTheTimeOfADateAndTheWorkstationsMark)
{
    const double soir = DateSerial::toSerial(QDateTime(QDate(2026, 12, 24), QTime(15, 30)));
    const double jour = DateSerial::toSerial(QDateTime(QDate(2026, 12, 24), QTime(0, 0)));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        QVariant v;
        FieldType type;
        const char* texte;
    } cas[] = {
        {QVariant(), FieldType::DateTime, ""},
        {QVariant(soir), FieldType::DateTime, "24.12.2026 15:30:00"},
        {QVariant(jour), FieldType::DateTime, "24.12.2026"},
        {QVariant(12.5), FieldType::Currency, "12,5"},
        {QVariant(1e20), FieldType::Double, "1e+20"},
        {QVariant(12.5), FieldType::Long, "12,5"},  // what was read counts, not the field
        {QVariant(qlonglong(3)), FieldType::Double, "3"},
        {QVariant(QStringLiteral("1.5")), FieldType::Text, "1.5"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TexteCellule(c.v, c.type, NombresCellule::Fiches), QString::fromUtf8(c.texte)) << c.texte;
    QLocale::setDefault(QLocale::c());
}
