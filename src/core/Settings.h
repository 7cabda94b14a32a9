#pragma once
// Reading of every setting into the shared variables, in the order the start-up makes the
// reads. Each read takes its exact file, section and key and converts the text by its kind.
#include <array>
#include <cstdint>

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/NombreFichier.h"

namespace Settings {

// ---- Conversions of a text read, by kind: the strict reader of typed numbers ("7,7" is 7.7);
// an empty text, or one that is no number of its kind, gives 0
int16_t number(const QString& text);        // rounded into 16 bits, halves to even
double real(const QString& text);           // not rounded
int16_t hour(const QString& text);          // "18:30" -> 1830; "8:30" -> 830
QString fixedWidth(const QString& text, int width);  // cut or padded with blanks
QChar character(const QString& text);       // first character, code 0 when empty
// Splits the identity codes at ";" into GlbCodeEnreg (slots 1..10) and GlbNbreCodeEnreg.
void splitCodeEnreg(const QString& text);

// ---- Profile reads of one key (file as a Windows path or a bare name)
QString text(const QString& file, const QString& section, const QString& key, bool trim = true);
// The key's number by its kind; a value that is none counts as absent (0) and is noted to be
// told with the file and the key (NombreFichier.h).
double value(const QString& file, const QString& section, const QString& key, GenreNombre kind);

// What the workstation file says beyond the shared variables.
struct Workstation {
    int16_t test = 0;                         // 1 offers the test settings
    std::array<QString, 6> addonCaption{};    // BTN1CAPTION .. BTN6CAPTION
    std::array<bool, 6> addonVisible{};       // BTN1 .. BTN6 not 0
    double optionZaririon = 0;                // 1: only till, client, course and add-on buttons
};

// Reads #1 to #35 from Rezedif.ini (sets GlbIniCourant to "Rezedif.ini").
Workstation readWorkstation();
// The test decision: chooses the main settings file and reads the stock path (#36).
void chooseMainFile(bool testMode);
// Reads #37 to #117 from the main settings file, Stock.ini and Facture.ini. The four till
// departments are read only when GlbOptionCaisse is 1; returns false when one of them is empty
// then (the start-up warns and goes on).
bool readMain();
// Reads the four database paths of section BASEDONNEE (#118 to #121).
void readDatabasePaths();
// Reads the start language (#122: 1 French, 2 German, 3 English) and sets the language, its
// numbered-text offset and the language and print-label files; returns the value read.
double readStartLanguage();
// Saves the language chosen (1, 2 or 3) as the start language of the main settings file;
// false when the file could not be written.
bool saveLanguage(int16_t langue);
// The list queries preset by the start-up.
void presetListQueries();

// The settings files the start-up reads (the workstation file, the main settings file
// chosen, Stock.ini and Facture.ini) that are missing, unreadable, empty, damaged or cut
// short: one message per file, naming it where it really lies and what is wrong, in the
// current language.
struct FileProblem {
    QString file;    // as the settings name it
    QString local;   // where it lies ("" outside the data root)
    QString message;
};
QList<FileProblem> startFileChecks();
QStringList startFileProblems();

// All of the above without any question (tests and the data-root check).
Workstation readAll(bool testMode = false);

}  // namespace Settings
