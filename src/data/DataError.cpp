/*
 * Turns an SQLite result code and its message into a DataError. The code is chosen by the primary
 * result code, and the file is noted damaged when the engine reports it corrupt or not a database.
 */
#include "data/DataError.h"

#include <sqlite3.h>

#include "data/DamagedFiles.h"

DataError DataError::engine(int resultCode, const QString& engineText, const QString& filePath)
{
    DataCode c = DataCode::Engine;
    QString detail = engineText;
    // The low byte is the primary code, so extended codes fall into their family:
    // SQLITE_CONSTRAINT_UNIQUE (2067) & 0xff gives SQLITE_CONSTRAINT (19).
    switch (resultCode & 0xff) {
    case SQLITE_FULL:
        c = DataCode::DiskFull;
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        c = DataCode::Busy;
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
        c = DataCode::AccessDenied;
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        c = DataCode::Damaged;
        // Once noted, saves into the file are refused until DamagedFiles::check finds it sound.
        DamagedFiles::note(filePath);
        break;
    case SQLITE_IOERR:
        c = DataCode::DiskIo;
        break;
    case SQLITE_CONSTRAINT:
        // This test compares the full extended code. Other constraint failures, such as NOT NULL
        // or CHECK, stay Engine and keep the engine's whole text as detail.
        if (resultCode == SQLITE_CONSTRAINT_UNIQUE || resultCode == SQLITE_CONSTRAINT_PRIMARYKEY) {
            c = DataCode::Duplicate;
            // "UNIQUE constraint failed: Article.NumArticle": the table and field.
            detail = engineText.section(QStringLiteral(": "), 1);
        }
        break;
    default:
        break;
    }
    return DataError(c, engineText, filePath, detail);
}
