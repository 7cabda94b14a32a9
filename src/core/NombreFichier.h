#pragma once
// Numbers of the settings files and of the data files this program writes, read by the same
// strict reader as a typed number ("7.7", "7,7", "1'250.00"). A hand-edited value that is no
// number of its kind is not taken by its leading digits: the key takes the value it has when
// absent, and the refusal is noted, to be told once, naming the file, the key and the value
// used instead.
#include <optional>

#include <QString>
#include <QStringList>

// What a setting or a field holds.
enum class GenreNombre {
    Entier,  // a 16-bit whole number; a decimal is rounded, halves to even (1.5 gives 2)
    Reel,    // any number
    Heure,   // an hour as LitHeure reads it, the whole number hhmm ("8:30" gives 830)
};

// An hour as the shop writes it, "8:30", "08:30", "8.30" or "8h30", as the whole number hhmm
// (830); nothing for a text that is no hour of the day. The settings' change-over hours and
// the configuration window that writes them read hours this one way.
std::optional<int> LitHeure(const QString& Texte);

// The value of a text by its kind. An empty text is an absent key: 0, no refusal. A text that
// is no number of its kind gives `refus` (the reason in the current language) and 0.
struct ConversionNombre {
    double valeur = 0;
    QString refus;
};
ConversionNombre ConvertitNombreFichier(const QString& Texte, GenreNombre Genre);

// The value of a setting or a data field as ConvertitNombreFichier gives it; a refusal, and a
// decimal rounded into a whole number, is noted with the file (a Windows path or a bare name)
// and where in it (a key, a field) for NombresFichierRefuses. `SiAbsent` is the value an
// empty or refused text takes.
double NombreFichier(const QString& Fichier, const QString& Ou, const QString& Texte, GenreNombre Genre,
                     double SiAbsent = 0);
// The refusals noted since the last call, one message line each in the current language
// (the same refusal once); the list is emptied.
QStringList NombresFichierRefuses();
// Tells the refusals noted in one message, when there are any; the list is emptied.
void DitNombresFichierRefuses();
