#pragma once
// Receipt rolls on the tests' private CUPS whose size keywords do not spell their size: a
// 58 mm roll (164 x 600 pt) and an 80 mm roll (227 x 842 pt), each the default paper of its
// own driver, which hands its device the PDF CUPS made of the job. What a customer is handed
// is read back from that PDF: every figure whole, no word past the roll's right edge.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "PdfCheck.h"
#include "PrivateCups.h"
#include "platform/Printer.h"

struct RouleauCups {
    QString file;         // the queue's name
    QString description;  // what a printer setting names
    double largeurPt = 0;
};

// Installs both rolls; empty when the daemon would not take them.
QList<RouleauCups> installeRouleaux(PrivateCups& cups);

// The faults of a printed document (a PDF): a page not as wide as the roll, a word past its
// right edge, one of `chiffres` not printed as a whole word; empty when the document is whole.
QStringList fautesRouleau(const QByteArray& pdf, const RouleauCups& rouleau, const QStringList& chiffres);
// The same for what the roll's device received last from CUPS, once every job is done.
QStringList fautesRouleau(PrivateCups& cups, const RouleauCups& rouleau, const QStringList& chiffres);

// A shop fixture whose printers are the tests' private CUPS with both rolls installed; the
// case is skipped, saying why, where the daemon or the PDF tools are missing.
template <class Base>
class RouleauxFixture : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (!pdfToolsPresent())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it";
        cups = std::make_unique<PrivateCups>();
        if (!cups->running())
            GTEST_SKIP() << "no private CUPS daemon: " << cups->reason().toStdString();
        rouleaux = installeRouleaux(*cups);
        ASSERT_EQ(rouleaux.size(), 2);
        Printer::useSystemPrinterList();
        usePrinterDevices();
    }
    void TearDown() override
    {
        usePrinterRecorder();
        Printer::setInstalledPrintersForTest(Base::defaultPrinters());
        cups.reset();
        Base::TearDown();
    }
    std::unique_ptr<PrivateCups> cups;
    QList<RouleauCups> rouleaux;
};
