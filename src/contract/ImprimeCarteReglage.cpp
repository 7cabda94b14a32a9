#include "contract/ImprimeCarteReglage.h"

#include <cmath>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "contract/Zaririon.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "data/tables/SheetTables.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Langues.h"
#include "core/NumberText.h"

namespace {

const QString kPetit = QStringLiteral("16 cpi");
const QString kGrand = QStringLiteral("8 cpi");

// The level as the sheet window names it, in the card's language.
QString texteNiveau(int niveau, int16_t langue)
{
    if (niveau == 0)
        return Langues::texteImprime(3001, langue);
    if (niveau == 1)
        return Langues::texteImprime(3002, langue);
    return Langues::texteImprime(3449, langue);
}

QString cleMontage(const QString& cle)
{
    return glb().GlbCheminIni.isEmpty()
               ? QString()
               : IniFile::readProfileString(glb().GlbCheminIni, QStringLiteral("FICHEMONTAGE"), cle);
}

void carte(Zaririon& w, Recordset& rs, const QString& numeroArticle)
{
    const QString prenom = rs.fieldText(FicheMontageF::Prenom);
    const QVariant vPoids = rs.field(FicheMontageF::Poids);
    // Rounded as the printed contract rounds it: the workshop and the contract agree.
    const QString poids = EntierArrondi(vPoids.isNull() ? 0.0 : vPoids.toDouble());
    const QVariant vSemelle = rs.field(FicheMontageF::Chaussures);
    const QString semelle = vSemelle.isNull() ? QStringLiteral("0") : vSemelle.toString();
    const int niveau = rs.fieldInt(FicheMontageF::niveau);
    const QDateTime vLivraison = rs.fieldDate(FicheMontageF::DateLivraison);
    const QDate livraison = vLivraison.isValid() ? vLivraison.date() : Date();
    // The sheet window ticks its box for 1 and for a Yes/No -1 alike; the card follows it.
    const int reste = rs.fieldInt(FicheMontageF::ImpressionReste);
    const bool imprimeReste = reste == 1 || reste == -1;

    // The workshop's card speaks the shop's language, weekday included: the same card gives
    // the same words all day, never those a customer chose for a contract printed before.
    const int16_t langue = Langues::langueBoutique();
    auto t = [langue](int n) { return Langues::texteImprime(n, langue); };

    Printer& p = printer();
    auto ligne = [&p](const QString& police, const QString& texte) {
        p.setFontName(police);
        p.Print(texte);
    };

    ligne(kPetit, t(3460));
    ligne(kGrand, w.Text1->text() + QLatin1Char(' ') + w.text2->currentText());
    ligne(kPetit, QString());
    p.Print(t(3461));
    ligne(kGrand, prenom);
    ligne(kPetit, QString());
    p.Print(t(3462));
    ligne(kGrand, numeroArticle);
    ligne(kPetit, QString());
    p.Print(t(3463));
    ligne(kGrand, semelle);
    ligne(kPetit, QString());
    const double y0 = p.CurrentY();
    p.Print(t(3464));
    ligne(kGrand, poids);

    // The level stands in a second column, level with the weight.
    p.setFontName(kPetit);
    // The level's column and the amount's right edge are placed by the French card's texts
    // (positions, not printed), so that the card keeps its layout in every language.
    const double x = p.TextWidth(QStringLiteral("Le matériel peut"));
    p.setCurrentY(y0);
    p.setCurrentX(x);
    p.Print(t(3465));
    p.setFontName(kGrand);
    p.setCurrentX(x);
    p.Print(texteNiveau(niveau, langue));

    p.setFontName(kPetit);
    const double droite = std::round(p.TextWidth(QStringLiteral("présentation de cette carte, dès le ")));
    p.Print();
    p.Print(t(3466));
    p.Print(t(3467));
    p.Print();
    ligne(kGrand, Langues::nomJour(livraison, langue));
    p.Print(livraison.toString(QStringLiteral("dd.MM.yyyy")));
    p.Print();
    if (imprimeReste) {
        p.Print(t(3468));
        p.Print(QStringLiteral(" "));
        p.Print(t(3469), false);
        const QString montant = w.Label18->text();
        p.setCurrentX(std::round(droite - p.TextWidth(montant)));
        p.Print(montant);
    }
    ligne(kPetit, QString(37, QLatin1Char('_')));
    p.Print();

    // The shop block is read at each card: a change to the settings shows on the next one.
    p.setFontName(kPetit);
    p.setFontSize(10);
    const QString raison = cleMontage(QStringLiteral("RaisonSociale"));
    if (!raison.isEmpty())
        p.Print(raison);
    p.setFontSize(8);
    for (const char* cle : {"Adresse1", "Adresse2", "Adresse3", "Adresse4"}) {
        const QString adresse = cleMontage(QString::fromLatin1(cle));
        if (!adresse.isEmpty())
            p.Print(adresse);
    }
    p.setFontName(QStringLiteral("control"));
    p.setFontSize(10);
    p.Print(QStringLiteral("f"));
    p.EndDoc();
}

}  // namespace

void ImprimeCarteReglage(Zaririon& w)
{
    using namespace DetaiLocGrid;
    Globals& g = glb();
    FlexGrid& grille = *w.Grid1;
    for (int r = 0; r < grille.Rows(); ++r) {
        grille.setRow(r);
        grille.setCol(DateFiche);
        const double cle = w.NombreLigne(r, DateFiche);
        grille.setCol(Article);
        const QString numero = grille.TextMatrix(r, Article);
        if (!(cle > 0))
            continue;
        DataControl& d = w.Data2;
        d.DatabaseName = g.GlbBase;
        d.RecordSource.clear();
        d.RecordQuery = Query(QStringLiteral("Select * from fichemontage where datefiche = ?"), {cle});
        if (!d.Refresh())
            continue;  // an unreadable sheet is passed over like a missing one
        Recordset& rs = d.recordset();
        if (rs.eof())
            continue;
        EcritImprimanteDefaut(g.GlbImprimanteFicheMontage);
        ChoisitImprimante(g.GlbImprimanteFicheMontage);
        carte(w, rs, numero);
    }
}
