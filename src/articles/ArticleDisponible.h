#pragma once
// The availability criteria: the list (ArticleDisponible, "Article en stock") shows every
// stored criterion and, for the one double-clicked, the articles it selects, those of them
// out on a contract line not yet returned, and those available; the edit window
// (ArtDisEd) adds, rewrites or deletes one criterion. A criterion's query is stored as
// text and runs only through the strict reader.
#include <optional>

#include <QString>

#include "data/Query.h"
#include "data/StoredState.h"
#include "platform/Modal.h"

class FlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class ArticleDisponible : public Form {
    Q_OBJECT
public:
    explicit ArticleDisponible(QWidget* parent = nullptr);

    FlexGrid* Grid1 = nullptr;
    QListWidget* ListNoArticleLoue = nullptr;
    QListWidget* ListArticleEnStock = nullptr;
    QListWidget* ListDisponible = nullptr;
    QLabel* LabelLoue = nullptr;
    QLabel* LabelEnStock = nullptr;
    QLabel* LabelSolde = nullptr;
    QPushButton* Command1 = nullptr;  // Ajouter
    QPushButton* Command2 = nullptr;  // Supprimer
    QPushButton* Command4 = nullptr;  // Editer
    QPushButton* Command3 = nullptr;  // Quitter

    void Form_Activate() override;
    // Reloads the grid from the table (the original did it at each repaint).
    void Form_Paint();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command3_Click();
    void Grid1_DblClick();

    // The condition of a stored query: the text between its first WHERE and the blank
    // before its first ORDER, without the WHERE; nothing when the query has no such form.
    static std::optional<QString> ConditionCritere(const QString& Requete);
    // An article line of the three lists: number TAB size TAB brand blank model.
    static QString LigneArticle(const QVariant& Numero, const QVariant& Grandeur, const QVariant& Marque,
                                const QVariant& Modele);

private:
    void construitFenetre();
    void ouvreEdition(int16_t mode);
};

class ArtDisEd : public Form {
    Q_OBJECT
public:
    explicit ArtDisEd(QWidget* parent = nullptr);

    QLineEdit* TextCritere = nullptr;
    QLineEdit* TextDescription = nullptr;
    QPlainTextEdit* TextRequete = nullptr;
    QLineEdit* TextCatPrix = nullptr;
    QCheckBox* CheckAssurance = nullptr;
    QCheckBox* CheckControle = nullptr;
    QPushButton* Command1 = nullptr;  // Ok
    QPushButton* Command2 = nullptr;  // Quitter

    void Form_Load() override;
    void RecupereInfoArticleDispo();
    void TextRequete_DblClick();
    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construitFenetre();
    StoredState::Loaded m_charge;  // the criterion as loaded: its change and delete compare with it
};
