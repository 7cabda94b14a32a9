#pragma once
// The files the shop hands to its other programs (the address lists for mailings, the
// contract, course, article, tariff and cash float lists, the cash result, the reminders):
// fields between one separator (";" or TAB), lines of Windows-1252 text ending in CR LF,
// put in place whole through the one routine (WholeFile.h). A field holding the separator,
// a double quote, a CR or a LF goes between double quotes with its own quotes doubled, as
// spreadsheets and mailing programs read it, so every field comes back whole and in its
// column; the client import reads these files by the same rule (LitEnregistrements).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/WholeFile.h"
#include "platform/Dialogs.h"

class FichierExport {
public:
    // `separateurFinal`: every field of a line is followed by the separator, the last one too.
    explicit FichierExport(QChar separateur, bool separateurFinal = false);

    // One field of the current line.
    void champ(QStringView valeur);
    // Several fields of the current line, in order.
    void champs(const QStringList& valeurs);
    // Ends the current line (a line without fields is an empty line).
    void finLigne();
    // A whole line of fields.
    void ligne(const QStringList& valeurs)
    {
        champs(valeurs);
        finLigne();
    }

    qsizetype nombre() const { return m_lignes.nombre(); }
    const QByteArray& octets() const { return m_lignes.octets(); }

    // Puts the file in place whole; false with the reason when it cannot.
    bool ecrit(const QString& winPath, QString* raison = nullptr) const;
    // The same; false after the message naming the file and the reason.
    bool ecritOuDit(const QString& winPath, int icone = vbCritical, const QString& titre = {}) const;

    // A field as the file holds it.
    static QString ChampEcrit(QStringView valeur, QChar separateur);

private:
    LignesFichier m_lignes;
    QChar m_separateur;
    bool m_separateurFinal;
    bool m_premier = true;
};

// The records of a separated file's text: each its fields, read by the rule the exports
// write (a field that begins with a double quote runs to its closing quote, "" standing for
// one quote, and may hold the separator and line ends). A line ends at CR LF, CR or LF; a
// last empty line gives no record. A line ending with the separator gives no empty field
// after it when `separateurFinal`.
QList<QStringList> LitEnregistrements(QStringView texte, QChar separateur, bool separateurFinal = false);
