/*
 * Turns list-window keys into actions and panel messages, fills a list grid from a list query,
 * runs the operator cycle of a search criterion row, writes the text of a search query row by row,
 * and remembers list-query texts. rempliGrille narrows "Select * From <table>" to the columns the
 * grid shows, then lets the grid read cell text and numbers page by page through two lambdas. A
 * search window calls ligne() or ajoute() for each row, then termine(), then requeteListe(). Every
 * requeteListe() call stores the pair of text and query in one static list that
 * texteRequeteListe() reads back.
 */
#include "articles/FichierMaitre.h"

#include <algorithm>

#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QRegularExpression>

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/JetSql.h"
#include "data/RecordPages.h"
#include "core/PagesGrille.h"
#include "data/Recordset.h"
#include "platform/FlexGrid.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/CellText.h"
#include "core/NumberText.h"
#include "core/FCT.h"
#include "core/Textes.h"

namespace FichierMaitre {

// ---------------------------------------------------------------- list window

Action actionListe(int KeyCode)
{
    // Edit, add and delete each answer two keys; any key not listed gives Aucune, on which the
    // caller does nothing.
    switch (KeyCode) {
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter: return Action::Editer;
    case Qt::Key_F3:
    case Qt::Key_Insert: return Action::Ajouter;
    case Qt::Key_F4:
    case Qt::Key_Delete: return Action::Supprimer;
    case Qt::Key_F5: return Action::Rechercher;
    case Qt::Key_F6: return Action::Imprimer;
    case Qt::Key_F7: return Action::EffaceListe;
    case Qt::Key_F8: return Action::ChangeCategorie;
    case Qt::Key_Escape: return Action::Fermer;
    default: return Action::Aucune;
    }
}

QString messageAction(Action action, bool listeArticle)
{
    // Supprimer and EffaceListe share text 3065; Fermer and Aucune fall to the empty default.
    switch (action) {
    case Action::Editer: return TexteNumero(3063);
    case Action::Ajouter: return TexteNumero(3064);
    case Action::Supprimer:
    case Action::EffaceListe: return TexteNumero(3065);
    case Action::Rechercher: return TexteNumero(3066);
    case Action::Imprimer:
        return TexteNumero(listeArticle ? 3067 : 3068);
    case Action::ChangeCategorie: return TexteNumero(3069);
    default: return {};
    }
}

void ecritMessage(const QString& texte)
{
    principale().message(texte);
}

void ecritCompte(const QString& texte)
{
    principale().compte(texte);
}

void ecritNombreFiches(int libelle, double nombre)
{
    ecritCompte(TexteNumero(libelle) + TexteNombreSigne(nombre));
}

bool aDesLignes(const FlexGrid& grille) { return grille.Rows() > 1; }

int32_t cleLigneCourante(FlexGrid& grille)
{
    // The key lives in column 0, which stays current afterwards.
    grille.setCol(0);
    // With the header row current a command acts on the first record, made current so the
    // clerk sees which one: never on a key that no row shows.
    if (grille.Row() < 1 && aDesLignes(grille))
        grille.setRow(1);
    // Still on row 0 only when the grid has no record row.
    if (grille.Row() < 1)
        return 1;
    // A cell with no number gives 0, and a key below 1 becomes 1: a cell showing 57 gives 57, an
    // empty cell gives 1.
    const int32_t cle = CLng32(grille.NumberMatrix(grille.Row(), 0).value_or(0));
    return cle < 1 ? 1 : cle;
}

namespace {

// The list query reading only the first `colonnes` fields of its table, the ones the grid
// shows: a list of a whole table reads tens of thousands of rows, most of their fields never
// shown. Only "Select * From <table>" with its conditions and order is narrowed; anything
// else (a join, an alias, a union, a view) is kept as it is.
Query champsDeLaGrille(const Database& db, const Query& requete, int colonnes)
{
    // The table name must be followed by the end, "where" or "order", so "Select * From Article
    // where Cle = 57" captures "Article" while an alias or a join fails to match. capturedEnd()
    // falls just after the name, so the rest is kept word for word.
    static const QRegularExpression tout(
        QStringLiteral("^\\s*Select\\s+\\*\\s+From\\s+([A-Za-z_][A-Za-z0-9_]*)(?=\\s*$|\\s+where\\b|\\s+order\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression compose(QStringLiteral("\\b(union|intersect|except)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Covers the -1 "all columns" of rempliGrille.
    if (colonnes < 1)
        return requete;
    const QRegularExpressionMatch m = tout.match(requete.body());
    if (!m.hasMatch() || compose.match(requete.body()).hasMatch())
        return requete;
    const QList<FieldDef> champs = db.fields(m.captured(1));
    // A table with no more fields than the grid shows has nothing to narrow.
    if (champs.size() <= colonnes)
        return requete;
    QStringList noms;
    for (int f = 0; f < colonnes; ++f) {
        QString nom = champs.at(f).name;
        // Quotes inside a name are doubled, so the quoted name stays one identifier.
        nom.replace(u'"', QStringLiteral("\"\""));
        noms << u'"' + nom + u'"';
    }
    // For 3 columns this gives "Select "Cle","NumArticle","Marque" From Article where ...". The
    // positional parameters, the named ones and the order are all carried over, so the narrowed
    // query reads the same rows in the same order.
    Query lue(QStringLiteral("Select ") + noms.join(u',') + QStringLiteral(" From ") + m.captured(1)
                  + requete.body().mid(m.capturedEnd()),
              requete.params());
    for (auto it = requete.namedParams().constBegin(); it != requete.namedParams().constEnd(); ++it)
        lue.bind(it.key(), it.value());
    lue.orderBy(requete.order());
    return lue;
}

}  // namespace

int rempliGrille(FlexGrid& grille, Database& db, const Query& requete, QString* erreur, int colonnesMax)
{
    // Updates stay off while rows and columns change, and every return below turns them back on.
    grille.setUpdatesEnabled(false);
    // Record rows are dropped first, so an empty or failing query never leaves the last list's
    // rows shown.
    grille.setRows(1);
    if (requete.isEmpty()) {
        grille.setUpdatesEnabled(true);
        return 0;
    }
    auto rs = std::make_shared<RecordPages>();
    // The record pages take shared ownership of the database, so db must already be held by a
    // shared pointer.
    if (!rs->open(db.shared_from_this(), champsDeLaGrille(db, requete, colonnesMax))) {
        if (erreur)
            *erreur = RaisonBase(rs->reason());
        grille.setUpdatesEnabled(true);
        return -1;
    }
    // With 12 fields and colonnesMax 5 this gives 5; -1 gives all 12.
    const int champs = colonnesMax < 0 ? rs->fieldCount() : std::min(rs->fieldCount(), colonnesMax);
    // At least one column, even for a query with no field.
    grille.setCols(std::max(champs, 1));
    // The types are captured by value because the lambdas live on in the grid after this function
    // returns.
    QList<FieldType> types;
    for (int f = 0; f < champs; ++f) {
        types << rs->fieldType(rs->fieldName(f));
        grille.setTextMatrix(0, f, rs->fieldName(f));
    }
    // The grid writes a cell's text when it is shown or asked for, from the page of rows
    // that holds it, read then.
    PagesGrille::montre(
        grille, rs,
        [types](const Recordset& r, int f) {
            // A column outside the known types shows empty text.
            return f >= 0 && f < types.size() ? TexteCellule(r.field(f), types.at(f), NombresCellule::Fiches) : QString();
        },
        [types](const Recordset& r, int f) {
            // The cell's number, which cleLigneCourante reads back through NumberMatrix.
            return f >= 0 && f < types.size() ? NombreCellule(r.field(f), types.at(f)) : std::nullopt;
        });
    grille.setUpdatesEnabled(true);
    // The count is returned at once, although most cells are written only when shown.
    return rs->recordCount();
}

QString formeFixe(double valeur)
{
    return TexteNombre(valeur, {.chiffres = FormeNombre::Chiffres::QuinzeEnClairTelQuel, .sansZeroAvantPoint = true});
}

QString formeSignee(double valeur)
{
    return TexteNombre(valeur, {.chiffres = FormeNombre::Chiffres::QuinzeEnClairTelQuel, .placeDuSigne = true});
}

// ---------------------------------------------------------------- search rows

void montreImage(QLabel* boite, const QString& fichier)
{
    // A missing box is ignored.
    if (!boite)
        return;
    // The name is stored before loading, so it is kept even when the file is missing.
    boite->setProperty("image", fichier);
    // Program folder, a backslash and the name, turned from a Windows path into a local one.
    const QString chemin = WinPath::toLocal(glb().GlbEmplacementProgramme + QLatin1Char('\\') + fichier);
    QPixmap image;
    if (!chemin.isEmpty() && image.load(chemin)) {
        boite->setPixmap(image);
        return;
    }
    boite->setPixmap(QPixmap());
    const QString nom = fichier.toUpper();
    // Fallback signs: a name starting with EGAL shows "=", one starting with PETIT shows ">", any
    // other name shows "<".
    boite->setText(nom.startsWith(QLatin1String("EGAL"))    ? QStringLiteral("=")
                   : nom.startsWith(QLatin1String("PETIT")) ? QStringLiteral(">")
                                                            : QStringLiteral("<"));
    boite->setAlignment(Qt::AlignCenter);
}

// The pointers are stored as given; the class never deletes them. A default row has all of them
// null.
LigneRecherche::LigneRecherche(int16_t* operateur, QLabel* image, QLabel* image2, QWidget* valeur2)
    : m_operateur(operateur), m_image(image), m_image2(image2), m_valeur2(valeur2)
{
}

void LigneRecherche::initialise()
{
    if (m_operateur)
        *m_operateur = 0;
    montreEtat();
}

void LigneRecherche::clic()
{
    // Without a variable a click changes nothing; otherwise the state runs 0, 1, 2, 3, 4 and from
    // 4 back to 0.
    if (!m_operateur)
        return;
    // The variable only counts clicks; keep it inside its cycle so it can never overflow.
    *m_operateur = int16_t((etat() + 1) % 5);
    montreEtat();
}

int LigneRecherche::etat() const
{
    if (!m_operateur)
        return EtatEgal;
    // Brings any stored value into 0..4, negatives included: 7 gives 2 and -1 gives 4. This keeps
    // the picture table index in range.
    return ((*m_operateur % 5) + 5) % 5;
}

void LigneRecherche::montreEtat()
{
    // States 3 and 4 reuse the pictures of states 2 and 1 as their first picture.
    static const char* const premiere[] = {"EGAL.BMP", "PETIT.BMP", "GRAND.BMP", "PETIT.BMP", "GRAND.BMP"};
    const int e = etat();
    montreImage(m_image, QString::fromLatin1(premiere[e]));
    // Only between and not between show a second picture and a second value.
    const bool deux = e == EtatEntre || e == EtatHorsDe;
    if (m_image2) {
        if (deux)
            montreImage(m_image2, e == EtatEntre ? QStringLiteral("GRAND.BMP") : QStringLiteral("PETIT.BMP"));
        m_image2->setVisible(deux);
    }
    if (m_valeur2)
        m_valeur2->setVisible(deux);
}

// ---------------------------------------------------------------- query writing

EcritureRecherche::EcritureRecherche(const QString& selectNu) : m_texte(selectNu) {}

// Each fragment counts as one row, so premiere() is false afterwards.
void EcritureRecherche::ajoute(const QString& fragment)
{
    m_texte += fragment;
    ++m_compte;
}

QString EcritureRecherche::Q(const QString& x) { return JetSql::quote(x, QLatin1Char('"')); }

QString EcritureRecherche::D(const QString& x)
{
    bool ok = false;
    const double serial = DateSerial::fromText(x, &ok);
    // The day is the serial truncated to a whole number: 45000.75 gives " 45000".
    return QLatin1Char(' ') + QString::number(ok ? qint64(serial) : 0);
}

QString EcritureRecherche::operateur(Genre genre, int etat, const QString& a, const QString& b)
{
    // Only text values are quoted here, since ligne() has already rewritten numbers and dates.
    const bool texte = genre == Texte;
    const QString A = texte ? Q(a) : a;
    const QString B = texte ? Q(b) : b;
    // Any other state is written as equality. State 3 with 10 and 20 on a number field gives "
    // BETWEEN 10  AND 20 ".
    switch (etat) {
    case EtatPlusGrand: return QStringLiteral(" > ") + A + QStringLiteral(" ");
    case EtatPlusPetit: return QStringLiteral(" < ") + A + QStringLiteral(" ");
    case EtatEntre: return QStringLiteral(" BETWEEN ") + A + QStringLiteral("  AND ") + B + QStringLiteral(" ");
    case EtatHorsDe: return QStringLiteral(" NOT BETWEEN ") + A + QStringLiteral("  AND ") + B + QStringLiteral(" ");
    default: return QStringLiteral(" = ") + A + QStringLiteral(" ");
    }
}

void EcritureRecherche::ligne(const QString& champ, Genre genre, int etat, const QString& a, const QString& b)
{
    // An empty first value skips the row without counting it.
    if (a.isEmpty())
        return;
    const bool deux = etat == EtatEntre || etat == EtatHorsDe;
    if (deux && b.isEmpty())
        return;
    QString A = a;
    QString B = b;
    if (genre == Date) {
        // A text that is no date is refused, never compared as day 0.
        for (const QString* v : {&a, &b}) {
            // The second value is checked only in the two-value states.
            if (v == &b && !deux)
                continue;
            bool ok = false;
            DateSerial::fromText(*v, &ok);
            if (ok)
                continue;
            // Only the first refused value is kept. Returning drops the row, so the caller must
            // check dateRefusee().
            if (m_dateRefusee.isEmpty())
                m_dateRefusee = *v;
            return;
        }
        // Both values are turned into day numbers; outside states 3 and 4, operateur() ignores B.
        A = D(a);
        B = D(b);
    } else if (genre == Nombre) {
        // A number is read as every typed number ("12,50", "1'250") and goes into the text as
        // the program writes it ("12.50", "1250"), never as other text.
        for (QString* v : {&A, &B}) {
            if (v == &B && !deux)
                continue;
            // A value that reads as a typed number is replaced by the program's writing of it; any
            // other value refuses the row.
            const std::optional<QString> ecrit = LitNombreSaisi(*v) ? TexteNombreSaisi(*v) : std::nullopt;
            if (ecrit) {
                *v = *ecrit;
                continue;
            }
            if (m_refuse.isEmpty())
                m_refuse = *v;
            return;
        }
    }
    QString connectif;
    // The first counted row opens the condition. Later rows join with " AND " for text and with "
    // and  " for numbers and dates.
    if (premiere())
        connectif = QStringLiteral(" where  ");
    else
        connectif = genre == Texte ? QStringLiteral(" AND ") : QStringLiteral(" and  ");
    // A first number row on Prix in state 1 with "12,50" adds " where  Prix > 12.50 ".
    ajoute(connectif + champ + operateur(genre, etat, A, B));
}

void EcritureRecherche::termine(const QString& suffixe)
{
    // A search with no criterion keeps the bare SELECT with no sort.
    if (compte())
        m_texte += suffixe;
}

// ---------------------------------------------------------------- list queries

namespace {

// One text as given to requeteListe() and the query read from it.
struct RequeteConnue {
    QString texte;
    Query requete;
};

QList<RequeteConnue>& connues()
{
    // Created on first use and shared by every window.
    static QList<RequeteConnue> l;
    return l;
}

}  // namespace

std::optional<Query> requeteListe(const QString& texte, QString* erreur)
{
    DataError pourquoi;
    // The trimmed text is read for the main database. On failure the error is text 3524 followed
    // by the reason.
    std::optional<Query> q = JetSql::parseStoredQuery(texte.trimmed(), DbKind::Main, &pourquoi);
    if (!q) {
        if (erreur)
            *erreur = TexteNumero(3524) + RaisonBase(pourquoi);
        return std::nullopt;
    }
    QList<RequeteConnue>& l = connues();
    // Any equal query is removed before the new pair is put in front. Each query then appears
    // once, with its newest text first.
    l.erase(std::remove_if(l.begin(), l.end(), [&](const RequeteConnue& r) { return r.requete == *q; }), l.end());
    l.prepend({texte, *q});
    // The few list queries in use at one time (one per table); older ones are forgotten.
    while (l.size() > 32)
        l.removeLast();
    return q;
}

QString texteRequeteListe(const Query& requete)
{
    // An empty query has empty text.
    if (requete.isEmpty())
        return {};
    // The first match is the text given most recently.
    for (const RequeteConnue& r : connues())
        if (r.requete == requete)
            return r.texte;
    // A query never given to requeteListe() shows its own SQL.
    return requete.sql();
}

}  // namespace FichierMaitre
