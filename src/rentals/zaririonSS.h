#pragma once
// The rental contract list: the day or season contracts (normal or rezudaz) of the live
// database or of a season archive, the colour of each contract's state on its name cell,
// and the commands that open, create, return, search, reload, delete and export
// contracts. Written in two files: zaririonSS.cpp (list, keys, deletion) and
// ExporteZaririon.cpp (the contract export file).
#include <cstdint>
#include <memory>

#include <QColor>
#include <QDate>
#include <QString>

#include "data/Query.h"
#include "data/StoredState.h"
#include "platform/Modal.h"

class Database;
class FlexGrid;
class QFrame;
class QLineEdit;
class QPushButton;

// A text of section CODELANGUE of the language file; the shop's French wording when the
// file lacks the key, so that captions and headers never show empty.
QString TexteLangueLocation(const QString& Cle);

class zaririonSS : public Form {
    Q_OBJECT
public:
    explicit zaririonSS(QWidget* parent = nullptr);
    ~zaririonSS() override;

    // ---- Controls
    FlexGrid* Grid1 = nullptr;
    QFrame* Frame1 = nullptr;
    QPushButton* Editer = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Restituer = nullptr;
    QPushButton* Find = nullptr;
    QPushButton* Command2 = nullptr;   // export, "Img File"
    QPushButton* Command1 = nullptr;   // archive database choice
    QPushButton* Annuler = nullptr;
    QLineEdit* TextRow = nullptr;      // hidden: current row of the selection, " n"
    QLineEdit* TextRowSel = nullptr;   // hidden: other end of the selection, " n"

    // ---- Window events
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift);

    // ---- Procedures
    void InitialiseGrilleZaririon();
    // Deletes the contract and its lines from the database whose rows the list shows, in
    // one transaction; false (and a message) when the database refused.
    // Deletes the contract and its lines, only while they are stored as `charge` holds
    // them from the clerk's confirmation (another workstation's change refuses it).
    bool EffaceZaririon(int32_t Cle, const StoredState::Loaded& charge);
    void RafraichitListe();
    void ToucheListe(int KeyCode);
    void EnteteGrilleZaririon();
    void ExporteZaririon();

    // ---- Handlers
    void Add_Click();
    void Editer_Click();
    void Restituer_Click();
    void Grid1_DblClick();
    void Find_Click();
    void Command1_Click();
    void Command2_Click();
    void Annuler_Click();
    void Grid1_KeyDown(int& KeyCode, int Shift);
    void Grid1_SelChange();

    // Background of a contract's name cell: lines out, lines returned, amount still to
    // cash, last day and today.
    static QColor CouleurContrat(double NbreArtL, double NbreArtR, double AEncaisse,
                                 const QString& DateF, const QDate& Aujourdhui);

    // The windows path of the database whose rows the grid shows (empty before a read).
    QString baseAffichee() const { return m_base; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The two ends of the selection shown by TextRow and TextRowSel, as numbers.
    int m_ligne = 0;
    int m_ligneSel = 0;
    enum class Apres { Inchangee, ReconstruitA, ReconstruitB };
    void construitFenetre();
    // Takes the key of the current row into GlbCleZaririon; true when the current row is a
    // contract row whose key is above 0.
    bool PrendCle();
    bool aDesLignes() const;
    void ouvreFiche(int16_t mode, Apres apres, bool sablier);
    void reconstruitRequete(Apres apres);
    void RechercheF5();
    void Reinitialise();
    // Reads the rows of `requete` on `base` into the grid.
    void lisListe(const QString& base, const Query& requete);
    void sablier(bool on);
    bool archive() const;
    QString baseDeLaListe() const;

    // Queries of the list (see the opening, the rebuilds after the contract window and F6).
    Query requeteSaison(int16_t rezudaz, bool avecRezudaz, bool trie) const;
    Query requeteOuvertes(int16_t rezudaz, bool avecRezudaz) const;

    QString m_base;        // database of the rows shown
    Query m_requete;       // query of the rows shown
};
