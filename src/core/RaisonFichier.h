#pragma once
// Why a file could not be written, in the program's language, for the files written whole
// (WholeFile.h, the settings files): the reason comes from FileWrite as a code with the
// file's real path.
#include <QString>
#include <QStringList>

#include "platform/FileWrite.h"

// "le disque est plein", "accès refusé", …
QString RaisonFichier(const FileWrite::Failure& Echec);
// The lines written whole to the file of a Windows path (EcritFichierEntier), with the
// reason of a failure.
bool EcritFichierEntier(const QString& winPath, const QStringList& lignes, FileWrite::Failure* echec);
// "The file <where it really lies> could not be written: <reason>".
QString TexteFichierNonEcrit(const QString& winPath, const FileWrite::Failure& echec);
