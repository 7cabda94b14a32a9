#pragma once
// The shop's text files the windows write (exports, lists, reports, pick lists, the invoicing
// file) are written whole: the lines in Windows-1252 with CR LF, put in place once complete,
// so that a failed write keeps the former file. A failure is told by one message that names
// the file where it really is on this machine and the reason.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "platform/Dialogs.h"

// Writes the lines to the file of a Windows path, creating missing folders; false with the
// reason when it cannot.
bool EcritFichierEntier(const QString& winPath, const QStringList& lignes, QString* raison = nullptr);
// "The file ... could not be written: <reason>".
QString TexteFichierNonEcrit(const QString& winPath, const QString& raison);
// Writes the lines; false after that message, with the window's icon and title.
bool EcritFichierOuDit(const QString& winPath, const QStringList& lignes, int icone = vbCritical,
                       const QString& titre = {});

// The lines of a long export, encoded as they are made (a row read, its line added): the
// file's bytes are all that is held, with no list of lines beside them.
class LignesFichier {
public:
    void ajoute(QStringView ligne);
    // A line given in pieces: each piece added in turn, then the end of the line.
    void morceau(QStringView texte);
    void finLigne();
    qsizetype nombre() const { return m_nombre; }
    const QByteArray& octets() const { return m_octets; }

private:
    QByteArray m_octets;
    qsizetype m_nombre = 0;
};
bool EcritLignesOuDit(const QString& winPath, const LignesFichier& lignes, int icone = vbCritical,
                      const QString& titre = {});
// The encoded bytes of a file written whole; false with the reason when it cannot.
bool EcritOctetsEntier(const QString& winPath, const QByteArray& octets, QString* raison = nullptr);

// A pick list (a file of the program folder a window fills a list from: countries, brands,
// first names, …) holds what a clerk chooses from. A file beyond this size is taken for a
// damaged one: it is said once, naming the file, and not loaded, so no window waits on it.
inline constexpr qint64 TailleListeMax = 256 * 1024;
// The text of a pick-list file; false when it is missing, unreadable or too long (then
// *tropLongue is set and the message has been shown once for that file).
bool LitTexteListe(const QString& winPath, QString* texte, bool* tropLongue = nullptr);
// The same, cut into its lines (CR LF, CR or LF; a last empty line dropped).
bool LitLignesListe(const QString& winPath, QStringList* lignes, bool* tropLongue = nullptr);
