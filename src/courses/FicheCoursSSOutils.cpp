// The course list's tools: the day's group lists, the course statistics and the export of
// the list.
#include "courses/FicheCoursSS.h"

#include "courses/CoursCommun.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/JetSql.h"
#include "data/Recordset.h"
#include "data/tables/CourseTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "core/FichierExport.h"
#include "platform/Printer.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"
#include "core/NumberText.h"

using namespace Cours;
namespace F = FichesCoursF;

// ---- Group lists of the day

void FicheCoursSS::Command1_Click()
{
    // Two printed documents on the rental printer, morning then afternoon, both for today's date
    // serial.
    const Globals& g = glb();
    const double jour = DateSerial::toSerial(Date());
    EcritImprimanteDefaut(g.GlbImprimanteLoc);
    ChoisitImprimante(g.GlbImprimanteLoc);
    imprimeListe(true, jour);
    imprimeListe(false, jour);
}

void FicheCoursSS::imprimeListe(bool matin, double jour)
{
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    // For dates without a time part, the bounds keep the courses whose first day is on or before
    // today and whose last day is on or after it. For example, with today 45000, a course from
    // 45000 to 45000 passes, since 45000 < 45001 and 45000 > 44999. Only group courses are listed.
    // For whole numbers, HeureD < 16 and HeureD > 15 split the values with no overlap and no gap.
    Query q(QStringLiteral("Select TypeCours, Nom, prenom, age,langues,telephone,remarques, Niveau from FichesCours "
                           "where dateDebut < ? and DateFin > ? and TypeCoursPrive = 0 and ")
                + (matin ? QStringLiteral("HeureD < 16") : QStringLiteral("HeureD > 15")),
            {jour + 1, jour - 1});
    // The sort matches the headings below: a course type heading prints when the type changes, and
    // a level heading prints when the level differs from the previous row's.
    q.orderBy(QStringLiteral("TypeCours, Niveau,Nom, Prenom"));
    Recordset rs(*db, q);
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return;
    }
    Printer& p = printer();
    const double W = p.Width();
    const double H = p.Height();
    const QString titre = QStringLiteral("Fiche(s) des cours ")
                          + (matin ? QStringLiteral("du matin") : QStringLiteral("de l'après-midi"))
                          + QStringLiteral(" du ") + Date().toString(QStringLiteral("dd.MM.yyyy"));
    // Called at the start and again on each new page, so every page carries the title.
    auto imprimeTitre = [&] {
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(10);
        p.setCurrentX(0.05 * W);
        p.setCurrentY(0.02 * H);
        p.Print(titre);
    };
    imprimeTitre();
    QString typeCourant;
    QString niveauCourant;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString type = rs.fieldText(F::TypeCours);
        const QString niveau = rs.fieldText(F::Niveau);
        if (type != typeCourant) {
            // The empty print leaves a blank line, and the rule is drawn at the new line's height
            // across to the page's right edge.
            p.Print(QString());
            const double y = p.CurrentY();
            p.Line(0.05 * W, y, W, y);
            p.setCurrentX(0.05 * W);
            p.setCurrentY(y);
            p.setFontSize(18);
            p.Print(type);
            typeCourant = type;
        }
        if (niveau != niveauCourant) {
            p.setCurrentX(0.05 * W);
            p.setFontSize(14);
            p.Print(niveau);
            niveauCourant = niveau;
        }
        p.setFontSize(10);
        const double y = p.CurrentY();
        const std::pair<double, QString> colonnes[] = {{0.05, rs.fieldText(F::Nom)},
                                                       {0.2, rs.fieldText(F::Prenom)},
                                                       {0.4, rs.fieldText(F::Age)},
                                                       {0.45, rs.fieldText(F::Langues)},
                                                       {0.65, rs.fieldText(F::Telephone)}};
        // All five columns share one height, and only the last one, the telephone, ends the line.
        for (int i = 0; i < 5; ++i) {
            p.setCurrentX(colonnes[i].first * W);
            p.setCurrentY(y);
            p.Print(colonnes[i].second, i == 4);
        }
        // A remark takes its own line; without one the next entry takes that line.
        const QString remarque = rs.fieldText(F::remarques);
        p.setCurrentX(0.2 * W);
        p.Print(remarque, !remarque.isEmpty());
        // A new page starts once the cursor passes 95% of the page height.
        if (p.CurrentY() > 0.95 * H) {
            p.NewPage();
            imprimeTitre();
        }
    }
    p.EndDoc();
}

// ---- Statistics

void FicheCoursSS::Command2_Click()
{
    const QString fichier = fichierZaririon(QStringLiteral("statcours.txt"));
    // The file is tried before any question is asked; if it cannot be written, the dates are never
    // asked for.
    if (!FichierExport(QLatin1Char('\t')).ecritOuDit(fichier))
        return;
    const QString aujourdhui = Date().toString(QStringLiteral("dd.MM.yyyy"));
    bool ok = false;
    const QString texteDebut =
        dialogs().InputBox(TexteNumero(90), QStringLiteral("Date"), aujourdhui);
    // An empty answer stops without a message, as does the empty answer for the end date below.
    if (texteDebut.isEmpty())
        return;
    const double d1 = DateSerial::fromText(texteDebut, &ok);
    if (!ok) {
        dialogs().MsgBox(TexteNumero(531), vbOKOnly);
        return;
    }
    const QString texteFin =
        dialogs().InputBox(TexteNumero(91), QStringLiteral("Date"), aujourdhui);
    if (texteFin.isEmpty())
        return;
    const double d2 = DateSerial::fromText(texteFin, &ok);
    if (!ok) {
        dialogs().MsgBox(TexteNumero(529), vbOKOnly);
        return;
    }
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;

    struct Bloc {
        const char* titre;
        const char* condition;
    };
    // Three blocks of five grouped tables each, which makes fifteen queries. They cover all
    // sheets, then those with the private flag at -1, then those with it at 0.
    const Bloc blocs[] = {{"Tous les cours du ", ""},
                          {"Les cours privés du ", " and TypeCoursPrive = -1 "},
                          {"Les cours collectifs du ", " and TypeCoursPrive = 0 "}};
    struct Table {
        const char* titre;
        const char* groupe;  // the grouped fields, named by code
    };
    const Table tables[] = {{"Type de cours", "TypeCours"},
                            {"Type de cours et niveau", "TypeCours, Niveau"},
                            {"Niveau", "Niveau"},
                            {"Rendez-vous", "Rendezvous"},
                            {"Profs", "Moniteur"}};
    FichierExport lignes(QLatin1Char('\t'));
    for (const Bloc& b : blocs) {
        lignes.finLigne();
        lignes.finLigne();
        lignes.ligne({QString::fromUtf8(b.titre) + texteDebut + QStringLiteral(" au ") + texteFin});
        for (const Table& t : tables) {
            lignes.finLigne();
            lignes.ligne({QString::fromUtf8(t.titre)});
            const QString groupe = QString::fromLatin1(t.groupe);
            // The period counts whichever of its dates was typed first.
            Query q(QStringLiteral("Select Sum(DejaEncaisse), Sum(Prix), %1 from FichesCours where ").arg(groupe));
            // The period filters on DateFiche, the sheet's key, and not on the course's first or
            // last day.
            q.append(JetSql::betweenCondition(QStringLiteral("DateFiche"), d1, d2))
                .append(QString::fromLatin1(b.condition) + QStringLiteral(" group by ") + groupe);
            Recordset rs(*db, q);
            if (!rs.isOpen()) {
                ErreurBase(rs.reason());
                return;
            }
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                QString libelle;
                // The grouped fields, from column 2 on, are joined with no separator into one
                // label; a null group value adds nothing.
                for (int c = 2; c < rs.fieldCount(); ++c)
                    libelle += rs.field(c).isNull() ? QString() : rs.field(c).toString();
                // Each row holds the label, the sum already cashed and the sum of the prices.
                lignes.ligne({libelle, montant(rs.field(0).toDouble()), montant(rs.field(1).toDouble())});
            }
        }
    }
    // The file is written only once all fifteen queries have succeeded; a failed query returns
    // before anything is written.
    lignes.ecritOuDit(fichier);
}

// ---- Export of the list

void FicheCoursSS::Command3d4_Click()
{
    const Query& liste = glb().GlbSqlCours;
    // The search is case sensitive and finds the first "from". For the list query Form_Load
    // builds, this gives "Select * from FichesCours where (...)" with the same two parameters.
    const qsizetype debut = liste.body().indexOf(QStringLiteral("from"));
    if (debut < 0) {
        dialogs().MsgBox(TexteNumero(773), vbExclamation);
        return;
    }
    // Every field of the same sheets, under the same conditions, as the list.
    Query q(QStringLiteral("Select * ") + liste.body().mid(debut), liste.params());
    // The export keeps the list's own order.
    q.orderBy(liste.order());
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    Recordset rs(*db, q);
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return;
    }
    // Every value is followed by ";".
    FichierExport lignes(QLatin1Char(';'), true);
    lignes.ligne({QStringLiteral("Nom"), QStringLiteral("Prenom"), QStringLiteral("Prive"), QStringLiteral("Niveau"),
                  QStringLiteral("Moniteur"), QStringLiteral("Langues"), QStringLiteral("RendezVous"),
                  QStringLiteral("TypeCours"), QStringLiteral("HeureDebut"), QStringLiteral("HeureFin"),
                  QStringLiteral("DateDebut"), QStringLiteral("DateFin"), QStringLiteral("Age"),
                  QStringLiteral("Telephone"), QStringLiteral("Prix"), QStringLiteral("Encaisse")});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // A null telephone is written as "0", not as an empty value.
        const QVariant tel = rs.field(F::Telephone);
        const QStringList valeurs{
            rs.fieldText(F::Nom),
            rs.fieldText(F::Prenom),
            rs.fieldBool(F::TypeCoursPrive) ? QStringLiteral("1") : QStringLiteral("0"),
            rs.fieldText(F::Niveau),
            rs.fieldText(F::Moniteur),
            rs.fieldText(F::Langues),
            rs.fieldText(F::Rendezvous),
            rs.fieldText(F::TypeCours),
            libelleHeure(rs.fieldInt(F::HeureD)),
            libelleHeure(rs.fieldInt(F::HeureF)),
            DateSerial::toText(rs.fieldDouble(F::DateDebut)),
            DateSerial::toText(rs.fieldDouble(F::DateFin)),
            TexteNombre(rs.fieldDouble(F::Age), FormesNombre::Quinze),
            tel.isNull() ? QStringLiteral("0") : tel.toString(),
            montant(rs.fieldDouble(F::Prix)),
            montant(rs.fieldDouble(F::DejaEncaisse)),
        };
        lignes.ligne(valeurs);
    }
    // The file is written only after all rows are read. The message, with the path in the form
    // shown to the user, appears only when the write succeeds.
    const QString fichier = fichierZaririon(QStringLiteral("ListCours.txt"));
    if (lignes.ecritOuDit(fichier))
        dialogs().MsgBox(TexteNumero(563) + QStringLiteral(" : ") + WinPath::shown(fichier), vbOKOnly);
}
