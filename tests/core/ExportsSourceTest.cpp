// Every text file the program writes line by line goes through the export writer
// (FichierExport), so a field holding the separator, a quote or a line break never moves
// the fields after it, whoever reads the file. The few files written another way are named
// here with the reason; a new export written by hand fails this check.
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "SourceScan.h"

namespace {

using SourceScan::SourceFile;

// The routines that put lines, or bytes made of lines, in a file (on code without comments
// and strings).
const QRegularExpression kEcritureLignes(QStringLiteral(
    "\\b(EcritFichierOuDit|EcritFichierEntier|EcritLignesOuDit|EcritOctetsEntier|LignesFichier|encodeLines|"
    "writeLines)\\b|\\bFileWrite::write\\s*\\("));

// The files allowed to use them, with the reason.
const QMap<QString, QString> kPermis = {
    {"src/core/WholeFile.h", "the whole-file routines themselves"},
    {"src/core/WholeFile.cpp", "the whole-file routines themselves"},
    {"src/core/RaisonFichier.h", "the whole-file routine with its reason as a code"},
    {"src/core/FichierExport.h", "the export writer"},
    {"src/core/FichierExport.cpp", "the export writer"},
    {"src/core/DataRoot.cpp", "copies the shipped settings and language files, and the sounds, into a fresh root"},
    {"src/data/DemoData.cpp", "the demonstration shop's pick lists: fixed items without commas or quotes"},
    {"src/data/DatabaseServer.cpp", "a database of the server as a SQL file for the backup: its rows in the server's "
                                    "own COPY text form, each value escaped there"},
    {"src/contract/ZaririonHistorique.cpp", "the contract history snapshot: the contract window's boxes and rows as "
                                            "the clerk left them, kept in the shop, not handed to other programs"},
    {"src/invoicing/FichierPrint.cpp", "the invoice data file: its own layout, read by the invoice print"},
};

TEST(ExportsSource, EveryFileOfFieldsGoesThroughTheExportWriter)
{
    QStringList faits;
    for (const SourceFile& f : SourceScan::sources(false)) {
        if (f.path.startsWith(QLatin1String("src/platform/")) || kPermis.contains(f.path))
            continue;
        for (int i = 0; i < f.lines.size(); ++i)
            if (kEcritureLignes.match(f.lines.at(i)).hasMatch())
                faits << QStringLiteral("%1:%2: %3").arg(f.path).arg(i + 1).arg(f.lines.at(i).trimmed());
    }
    EXPECT_TRUE(faits.isEmpty()) << "files written by hand, not through FichierExport:\n"
                                 << faits.join(QLatin1Char('\n')).toStdString();
}

// The exceptions still exist: a file named here that no longer writes by hand leaves the list.
TEST(ExportsSource, EachExceptionStillWritesItsWay)
{
    QStringList vides;
    for (auto it = kPermis.cbegin(); it != kPermis.cend(); ++it) {
        bool trouve = false;
        for (const SourceFile& f : SourceScan::sources(false))
            if (f.path == it.key())
                for (const QString& l : f.lines)
                    trouve = trouve || kEcritureLignes.match(l).hasMatch();
        if (!trouve)
            vides << it.key();
    }
    EXPECT_TRUE(vides.isEmpty()) << vides.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
