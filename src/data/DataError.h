#pragma once
// Why a database operation failed, as a code with its details. The data layer says no
// sentence to the clerk: the core words the code in the program's language (RaisonBase),
// naming the file where it really lies. `text` is the developer's description (the
// engine's own words where it gave them), for logs and tests.
#include <QString>

enum class DataCode {
    None,
    OutsideRoot,     // the path leaves the data root
    NotFound,        // no file at the path
    CannotCreate,    // the file or its folder cannot be made
    EmptyFile,       // an empty file where a database should be
    NotADatabase,    // not one of the shop's databases (another program's file, a folder)
    OtherVersion,    // stamped by another version of the program: detail "found;expected"
    OldWorkstation,  // still in the older journal mode, open on another workstation
    CannotOpen,      // the engine refuses to open it: detail the engine's words
    Closed,          // the database was closed
    InASave,         // the file takes part in a save under way
    DiskFull,
    Busy,            // another workstation holds the file
    AccessDenied,    // read-only file or folder, no permission
    Damaged,         // the file is damaged
    DiskIo,          // reading or writing the disk failed
    Duplicate,       // a record with the same key exists: detail the table and field
    RecordGone,      // the record was deleted (by another workstation)
    ChangedElsewhere,  // another workstation changed (`at` 1: deleted) what a window loaded
                       // since: detail the table, `wanted` the record's key as loaded
    BadValue,        // a value the field cannot take: detail the field
    Engine,          // any other refusal of the engine: detail its words
    Misuse,          // a fault of the program itself: detail what
    NotRegularFile,  // a FIFO, a device or a socket where the file or its journal should be

    // The shop's database server (PgConnection.h): `path` the server as the clerk knows it.
    ServerUnreachable,     // no connection to the server: detail libpq's words
    ConnectionLost,        // the connection went away: what was in hand is not stored; detail libpq's words
    PasswordInConnection,  // the connection string carries a password: detail the file it belongs in
    PasswordFileUnsafe,    // the password file is not a file its owner alone may read: path the file
    ServerNeedsTls,        // a server on another machine without TLS: detail the sslmode given

    // A query text kept as data that the strict reader refuses (JetSql.h): `detail` the
    // piece of the query refused (empty: its end), `at` its position, `wanted` what the
    // query should hold there where that is one word or sign.
    QueryExpected,           // `wanted` expected
    QueryFieldExpected,      // a field name expected
    QueryValueExpected,      // a value expected
    QueryTableExpected,      // a table name expected
    QueryPatternExpected,    // a quoted pattern expected after Like
    QueryComparisonExpected, // a comparison expected (=, Like, Between, In, Is Null)
    QueryUnexpected,         // more text after a whole query
    QueryUnknownTable,
    QueryUnknownField,
    QueryAmbiguousField,     // a field of several tables named without its table
    QueryTableNotListed,     // Table.Field of a table not in the FROM list
    QueryTableTwice,
    QueryFunction,           // detail "name("
    QuerySubquery,
    QueryComment,
    QuerySemicolon,          // a second statement
    QueryUnclosed,           // a text, [name] or #date# left open: `wanted` its closing sign
    QueryBadName,            // an empty or broken [name]
    QueryBadDate,
    QueryBadNumber,
    QueryBadCharacter,

    // Laying out a data root and its demo shop (a shipped file missing is NotFound).
    CannotWrite,     // a file or folder cannot be made or written: path
    NoProgramFolder, // the workstation settings name no program folder: path the settings file
    DemoUnknownField,  // a demo file names a field its table lacks: detail the field, `at` its line
    DemoExtraCell,     // a demo line has more cells than the header: `at` the line
    DemoBadValue,      // a demo cell the field cannot take: detail the cell, `wanted` the field, `at` the line
};

struct DataError {
    DataCode code = DataCode::None;
    QString path;    // the file concerned, as this machine names it (empty when none)
    QString detail;
    QString text;    // developer's description
    qsizetype at = 0;  // where in a query (its character) or a file (its line) the fault lies, from 1; 0 none
    QString wanted;    // what should have stood there: a query's sign or keyword, a field

    DataError() = default;
    DataError(DataCode c, const QString& developerText, const QString& filePath = {}, const QString& d = {})
        : code(c), path(filePath), detail(d), text(developerText)
    {
    }
    bool isNull() const { return code == DataCode::None; }

    // A failure of the engine by its result code and its own words.
    static DataError engine(int resultCode, const QString& engineText, const QString& filePath);
};
