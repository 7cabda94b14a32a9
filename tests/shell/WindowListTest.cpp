// The list of every window the tests walk is complete: each window class of the sources is
// in it (a base shared by several windows through the windows built on it).
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "Fixture.h"
#include "SourceScan.h"
#include "WindowList.h"
#include "contract/Zaririon.h"
#include "core/DataRoot.h"
#include "platform/Modal.h"

namespace {

class WindowListTest : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        ASSERT_TRUE(DataRoot::init(root(), true).ok);
    }
};

TEST_F(WindowListTest, EveryWindowClassOfTheSourcesIsInTheList)
{
    const QString src = SourceScan::sourceRoot();
    static const QRegularExpression classe(
        QStringLiteral("class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(\\w+)"));
    QMap<QString, QString> base;  // class -> its base
    QDirIterator it(src, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (auto m = classe.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
            const auto c = m.next();
            base.insert(c.captured(1), c.captured(2));
        }
    }
    // The window classes: Form and every class built on one.
    QSet<QString> fenetres;
    for (bool ajoute = true; ajoute;) {
        ajoute = false;
        for (auto b = base.cbegin(); b != base.cend(); ++b)
            if ((b.value() == QLatin1String("Form") || fenetres.contains(b.value())) && !fenetres.contains(b.key())) {
                fenetres.insert(b.key());
                ajoute = true;
            }
    }
    ASSERT_GT(fenetres.size(), 40);

    std::vector<std::unique_ptr<Form>> faites;
    auto contrat = std::make_unique<Zaririon>();
    for (const Window& w : windows())
        faites.push_back(w.make(contrat.get()));
    QStringList absentes;
    for (const QString& c : fenetres) {
        bool trouvee = false;
        for (const auto& f : faites)
            trouvee = trouvee || f->inherits(c.toLatin1().constData());
        if (!trouvee)
            absentes << c;
    }
    absentes.sort();
    EXPECT_TRUE(absentes.isEmpty()) << "windows missing from the list: " << absentes.join(", ").toStdString();
    faites.clear();
    resetModalTest();
}

}  // namespace
