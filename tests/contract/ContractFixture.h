#pragma once
// The shop in a box with a contract window: opens the window in a mode as the rental list
// would, seeds the rows a contract needs (tariffs, categories, articles, contracts and their
// lines) and reads the line grid back.
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "Fixture.h"
#include "contract/Zaririon.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ContractFixture : public ShopFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // ---- Opening the window as the rental list does. The window is loaded, shown
    // (not modally) and activated; it stays open until the test closes it or ends.
    // typeLoc 0 day, 1 season; modeOuverture 40 live list, 50 archive list.
    Zaririon& openNew(int16_t typeLoc = 0, int16_t modeOuverture = 40);
    // mode 0 edit, 3 return.
    Zaririon& openExisting(int32_t cle, int16_t mode = 0, int16_t modeOuverture = 40);
    // The window opened last (fails when none is open).
    Zaririon& win();
    // Closes the window through its unload, as Esc does.
    void closeWindow();

    // ---- Clock and settings
    void setNow(const QDateTime& when);
    // A key of section CONFIGURATION of the main settings file (read again at every opening).
    void setConfig(const QString& key, const QString& value);
    // Texts of section CODELANGUE of the French language file, replacing the file.
    void setLanguageTexts(const std::map<QString, QString>& texts);

    // The season archive database of the settings, made empty when it is missing.
    void makeArchive();
    // The grid marks of the current language, as the main window's start-up sets them.
    void setMarks();

    // ---- Rows
    // A tariff row: amounts by day count (0 the half day, 1..31); catAssurance 1 for an
    // insurance tariff row; textCatAssurance names the insurance row of a rental row.
    void seedTarif(const QString& categoriePrix, const std::map<int, double>& amounts,
                   const QString& textCatAssurance = {}, int catAssurance = 0);
    void seedCategorie(const QString& nom, double rabais, double escompte);
    // An article with extra fields by name (ArticleF names): returns its key.
    int32_t seedArticle(const QString& numArticle, const QVariantMap& fields = {});
    // A contract header with fields by name (ZaririonF names); returns its key.
    int32_t seedContract(const QVariantMap& fields = {}, DbKind kind = DbKind::Main);
    // A stored line of contract cleLoc with fields by name (DetaiLocF names); returns its key.
    int32_t seedLine(int32_t cleLoc, const QVariantMap& fields, DbKind kind = DbKind::Main);
    // Any row, fields by name; returns the counter of the row added.
    int32_t seedRow(const QString& table, const QVariantMap& fields, DbKind kind = DbKind::Main);
    // One field of a stored row found by its key field.
    QVariant storedField(const QString& table, const QString& keyField, const QVariant& key,
                         const QString& field, DbKind kind = DbKind::Main);

    // ---- The line grid
    QString cell(int row, int col);
    void setCell(int row, int col, const QString& text);
    // A print's rest and discount total as the window shows them after its totals: the
    // label's text and the number the window keeps with it.
    void montreReste(const QString& texte);
    void montreRabais(const QString& texte);
    QStringList gridRow(int row);
    int gridRows();
    // Fills one line as the article entry leaves it (marks, article, category, days, amount).
    void fillLine(int row, const QString& article, const QString& montant, bool assure = false,
                  bool paye = false, bool test = false);

    QString oui() const;
    QString non() const;

    std::unique_ptr<Zaririon> m_win;

private:
    Zaririon& open();
};
