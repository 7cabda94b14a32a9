#pragma once
// The shop in a box for a test: a temporary data root laid out like a fresh installation
// (settings files, language files, empty databases), the settings read into a fresh
// Globals, scripted dialogs, a recording printer, a fixed clock and windows that run their
// registered scripts instead of waiting for a user. TearDown fails the test on a question
// or a window the test did not expect, and on an expected one that never came.
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "data/Database.h"
#include "data/Schema.h"

class PrinterRecorder;
class ScriptedDialogs;

class ShopFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The data root of this test (a local folder).
    QString root() const { return m_dir ? m_dir->path() : m_autreRacine; }
    // The local path of a Windows path under this root.
    QString local(const QString& winPath) const;
    // A database of the settings, opened (the main one by default).
    std::shared_ptr<Database> db(DbKind kind = DbKind::Main) const;
    // Writes one key of the main settings file and reads every setting again.
    void setSetting(const QString& section, const QString& key, const QString& value);
    // Writes a key=value file line by line (Windows-1252, CR LF).
    void writeFile(const QString& winPath, const QStringList& lines) const;

    ScriptedDialogs& dlg() const { return *m_dialogs; }
    PrinterRecorder& printed() const { return *m_printer; }

    // The counter's clock in every test unless a test sets another.
    static QDateTime defaultNow() { return QDateTime(QDate(2026, 12, 12), QTime(10, 0)); }
    // Installed printers a test sees.
    static QStringList defaultPrinters() { return {"Velmora Laser", "Velmora Ticket", "Velmora Atelier"}; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_autreRacine;  // the root of the test this one plays the other workstation for
    QString m_base;         // the test's database on the server, when the tests run on one
    ScriptedDialogs* m_dialogs = nullptr;
    PrinterRecorder* m_printer = nullptr;
};
