#pragma once
// What the list, edit and search windows of the master files (articles, client
// categories, tariffs) share. A trio uses it so:
//
//  List window (ArticleSS, CategorieSS, TarifSS): the KeyDown of its grid and buttons
//    goes to its dispatcher, which asks actionListe(KeyCode) what the key means, writes
//    messageAction() into the main window's message panel (ecritMessage), reads the key
//    of the current row with cleLigneCourante() (guarded by aDesLignes()), sets the
//    table's mode and key variables, shows the edit or search window with showModal and
//    then reloads: rempliGrille() fills the grid from the list query (one row per
//    record, one column per field, row 0 the field names), after which the window lays
//    out its columns. The record count goes to ecritCompte().
//
//  Search window (ArticleRE, CategorieRE, TarifRE): one LigneRecherche per criterion
//    row (its GlbOperateurN, its two picture boxes, its second value field):
//    initialise() when the window loads, clic() on the row's picture. OK builds an
//    EcritureRecherche on the bare SELECT, hands it the rows in their fixed order
//    (ligne(), or ajoute() after premiere() for a row with its own form), appends the
//    sort with termine(), and turns its text into the list query with requeteListe().
//    Values enter the text only through Q() (quotes doubled) or as checked numbers, and
//    the list query that runs is the strict reader's reading of that text: every value a
//    bound parameter. nombreRefuse() names a number field that holds no number; the
//    window then says so and stays open; dateRefusee() likewise for a date field.
//
//  Edit window (ArticleED, CategorieED, TarifED): the query it leaves for the list
//    (" select * from Article where  Cle = 57") goes through requeteListe() too.
//
// The text form of a list query stays known (texteRequeteListe): the availability
// criteria store it, as the shop always has.
#include <cstdint>
#include <optional>

#include <QString>
#include <QVariant>

#include "data/Query.h"

class Database;
class FlexGrid;
class QLabel;
class QWidget;

namespace FichierMaitre {

// ---------------------------------------------------------------- list window

enum class Action {
    Aucune,
    Editer,           // F2, Enter
    Ajouter,          // F3, Insert
    Supprimer,        // F4, Delete
    Rechercher,       // F5
    Imprimer,         // F6
    EffaceListe,      // F7 (article list)
    ChangeCategorie,  // F8 (article list)
    Fermer,           // Esc
};

Action actionListe(int KeyCode);
// The function's name for the main window's message panel; F6 is "Impression dans
// fichier" in the article list and "Fonction d'impression" elsewhere. Esc and other
// keys: empty (the panel stays as it is).
QString messageAction(Action action, bool listeArticle = false);

// The main window's message and count panels.
void ecritMessage(const QString& texte);
void ecritCompte(const QString& texte);
// The count panel: the list's label (numbered text `libelle`, in the clerk's language)
// and the number of records in the signed form, so two blanks follow the colon.
void ecritNombreFiches(int libelle, double nombre);

// The grid holds at least one record row below its header.
bool aDesLignes(const FlexGrid& grille);
// Key of the current row: column 0 becomes current and the key its cell shows is taken; a
// key below 1 (or a cell that shows none) gives 1. With the header row current, row 1 becomes current
// first (an empty list gives 1: callers check aDesLignes()).
int32_t cleLigneCourante(FlexGrid& grille);

// Fills the grid from the list query as a bound grid does: one row per record, one
// column per field, row 0 the field names, each cell the value as text (empty for a
// Null). An empty query leaves the header row alone. Returns the record count, or -1
// with the reason in *erreur when the query cannot run (the grid then holds its header
// row only). `colonnesMax` keeps only the first fields (a long list fills no cell it
// will not show); -1 keeps them all.
int rempliGrille(FlexGrid& grille, Database& db, const Query& requete, QString* erreur = nullptr,
                 int colonnesMax = -1);

// A number joined to a text (record counts, exports): "." as the decimal point, no
// thousands separator, at most 15 significant digits, no trailing zeros and no zero
// before the point of a number between -1 and 1 (".5"). formeSignee() puts one blank
// before a number that is not negative (" 12", "-3", " .5"); formeFixe() none.
QString formeFixe(double valeur);
QString formeSignee(double valeur);

// ---------------------------------------------------------------- search rows

inline constexpr int EtatEgal = 0;
inline constexpr int EtatPlusGrand = 1;
inline constexpr int EtatPlusPetit = 2;
inline constexpr int EtatEntre = 3;
inline constexpr int EtatHorsDe = 4;

// Shows a picture of the program folder ("EGAL.BMP", "PETIT.BMP", "GRAND.BMP") in a
// picture box; the name stays in the box's "image" property. A missing file shows the
// operator's sign instead.
void montreImage(QLabel* boite, const QString& fichier);

// One criterion row of a search window and its operator cycle: equality, greater,
// less, between, not between.
class LigneRecherche {
public:
    LigneRecherche() = default;
    LigneRecherche(int16_t* operateur, QLabel* image, QLabel* image2, QWidget* valeur2);

    // Operator 0, EGAL.BMP, second picture and second value hidden.
    void initialise();
    // One click on the row's picture: the next state.
    void clic();
    // State 0..4 of the row's operator variable.
    int etat() const;
    // Pictures and second value field for the current state. Hiding the second value
    // never clears it.
    void montreEtat();

private:
    int16_t* m_operateur = nullptr;
    QLabel* m_image = nullptr;
    QLabel* m_image2 = nullptr;
    QWidget* m_valeur2 = nullptr;
};

// ---------------------------------------------------------------- query writing

class EcritureRecherche {
public:
    enum Genre { Texte, Nombre, Date };

    // `selectNu` is the table's bare SELECT ("Select * From Article").
    explicit EcritureRecherche(const QString& selectNu);

    // No row has counted yet: a row with its own form opens with " where  ".
    bool premiere() const { return m_compte == 0; }
    // Adds a row written by the window itself (its connective chosen by premiere()).
    void ajoute(const QString& fragment);
    // One row of the common form: skipped when `a` is empty, and in states 3 and 4 when
    // `b` is empty; otherwise its connective (" where  " first, then " AND " for text and
    // " and  " for number and date fields), the field and the operator with its values.
    void ligne(const QString& champ, Genre genre, int etat, const QString& a, const QString& b);
    // Appends the sort (" order by NumArticle") when at least one row counted.
    void termine(const QString& suffixe);

    bool compte() const { return m_compte > 0; }
    int nombreLignes() const { return m_compte; }
    QString texte() const { return m_texte; }
    // The first number field value that is no number ("" when all are).
    QString nombreRefuse() const { return m_refuse; }
    // The first date field value that is no date ("" when all are).
    QString dateRefusee() const { return m_dateRefusee; }

    // x between double quotes, quotes inside doubled.
    static QString Q(const QString& x);
    // The serial day number of a typed date, after one blank; 0 for a text that is no
    // date.
    static QString D(const QString& x);
    // The value part of a row (operator and values) for a state.
    static QString operateur(Genre genre, int etat, const QString& a, const QString& b);

private:
    QString m_texte;
    int m_compte = 0;
    QString m_refuse;
    QString m_dateRefusee;
};

// ---------------------------------------------------------------- list queries

// The list query of a text that the program wrote (a search window, an edit window): the
// strict reader's reading, every value bound. The pair is remembered so that the text
// form can be given back. Nothing, with the reason in *erreur (in the program's language)
// when the reader refuses.
std::optional<Query> requeteListe(const QString& texte, QString* erreur = nullptr);
// The text form of a list query: what requeteListe() was given; "" for an empty query;
// the query's own SQL for one that came another way.
QString texteRequeteListe(const Query& requete);

}  // namespace FichierMaitre
