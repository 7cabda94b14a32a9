#pragma once
// The shop in a box with an invoice layout: facture.ini sections written per test, data
// lines of print.txt built field by field, and a till (not shown) to write the data file from.
#include <ostream>

#include <QMap>
#include <QString>
#include <QStringList>

#include "Fixture.h"
#include "platform/Printer.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class Caisse;

class FactureFixture : public ShopFixture {
protected:
    void SetUp() override;

    // Keys of a section of facture.ini.
    void layout(const QMap<QString, QString>& keys, const QString& section = QStringLiteral("IMPRESSION1"));
    // A data line: head fields by position (1 to 25), sale groups and deposit groups of up to
    // seven fields; missing groups are empty.
    static QString donnees(const QMap<int, QString>& tete, const QList<QStringList>& ventes,
                           const QList<QStringList>& acomptes = {});
    // A standard head: customer 000123, document 000000, total to pay, francs and centimes.
    static QMap<int, QString> tete(const QString& montant = QStringLiteral("150.00"),
                                   const QString& francs = QStringLiteral("150"),
                                   const QString& centimes = QStringLiteral("00"));
    // The document prepared for this run's print: the names line of print.txt, then the given
    // data lines.
    void ecritPrint(const QStringList& lignesDonnees);

    // One line of the till's ten lists, as the till writes it.
    static void ajouteLigne(Caisse& c, double quantite, const QString& rubrique, double prix, double rabais,
                            double total, const QString& desc, const QString& acheteur = {},
                            const QString& date = QStringLiteral("12.12.2026"));

    // Twips of a position in cm on the recorder's A4 page.
    static double cmX(double cm) { return 11906.0 * cm / 21; }
    static double cmY(double cm) { return 16838.0 * cm / 29.7; }
    // The first text equal to t on a page; fails the test when missing.
    static const PrintedText& texte(const PrintedPage& page, const QString& t);
};
