#pragma once
// The shop with its main window for the cash results, the reminders and the exports: the
// commands run on the main window's data controls; journal, contract and sheet rows are
// written straight into the databases.
#include <QDate>
#include <QLocale>
#include <QString>
#include <memory>

#include "Fixture.h"
#include "data/Recordset.h"
#include "shell/MENU1.h"

class ResultatsTest : public ShopFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    MENU1& menu() { return *m_menu; }

    // One line of the cash journal as the postings write it (till number padded to 20).
    void journal(const QDate& jour, const QString& caisse, const QString& paiement, const QString& rayon,
                 int typeRayon, double pieces, double total, double rabais = 0, double frais = 0);
    // A contract and its lines: each line an article, its brand, returned or not, and a
    // rental-sale amount. Returns the contract key.
    struct Ligne {
        QString article;
        QString marque;
        bool rendu = false;
        double locVente = 0;
    };
    qlonglong contrat(qlonglong cle, const QString& nom, bool saison, const QDate& du, const QDate& au,
                      const QList<Ligne>& lignes, const QString& localite = QStringLiteral("Verbier"));

    // A local file's bytes as text (Windows-1252 read as Latin-1 is enough for the checks).
    QString contenu(const QString& winPath) const;

private:
    std::unique_ptr<MENU1> m_menu;
};
