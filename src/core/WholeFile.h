#pragma once
// The shop's text files the windows write (exports, lists, reports, pick lists, the invoicing
// file) are written whole: the lines in Windows-1252 with CR LF, put in place once complete,
// so that a failed write keeps the former file. A failure is told by one message that names
// the file where it really is on this machine and the reason.
#include <QString>
#include <QStringList>

#include "platform/Dialogs.h"

// Writes the lines to the file of a Windows path, creating missing folders; false with the
// reason when it cannot.
bool EcritFichierEntier(const QString& winPath, const QStringList& lignes, QString* raison = nullptr);
// "The file ... could not be written: <reason>".
QString TexteFichierNonEcrit(const QString& winPath, const QString& raison);
// Writes the lines; false after that message, with the window's icon and title.
bool EcritFichierOuDit(const QString& winPath, const QStringList& lignes, int icone = vbCritical,
                       const QString& titre = {});
