// The one rule every reader and the editor of the pick lists keep.
#include <gtest/gtest.h>

#include "core/ElementsListe.h"

namespace {

TEST(ElementsListe, EveryItemReadsBackWhole)
{
    const QStringList items = {"Corée, Rép. de", "Salomon \"Pro\"", "\"Top\" Ski", " ", "", "a,\"b\",c", "SUISSE",
                               "  deux  "};
    QString texte;
    for (const QString& e : items)
        texte += LigneElementListe(e) + "\r\n";
    EXPECT_EQ(ElementsListe(texte), items);
    EXPECT_EQ(LigneElementListe("SUISSE"), "SUISSE");
    EXPECT_EQ(LigneElementListe("Corée, Rép. de"), "\"Corée, Rép. de\"");
}

// The shop's own files: items cut at commas, blanks dropped, a quoted item whole,
// what follows its closing quote dropped, an unclosed quote ending at the line end.
TEST(ElementsListe, HandMadeFilesReadAsTheShopWroteThem)
{
    QList<bool> cites;
    EXPECT_EQ(ElementsListe("Meier, Anna\r\n  Bon  \r\n\r\n\"Dupont, Jean\" x, y\r\n\"ouvert, sans fin\r\nz,", &cites),
              (QStringList{"Meier", "Anna", "Bon", "Dupont, Jean", "y", "ouvert, sans fin", "z"}));
    EXPECT_EQ(cites, (QList<bool>{false, false, false, true, false, true, false}));
}

}  // namespace
