#pragma once
// The two tools of the article list that act on a typed or imported list of article
// numbers: ListeCat changes the price category, season prices and multi-category of each
// listed article; ListeSup deletes each listed article. Each can ask before every article.
#include "platform/Modal.h"
#include "core/DataControl.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class ListeArticle : public Form {
    Q_OBJECT
public:
    explicit ListeArticle(QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;     // one article number a line
    QPushButton* Command3d2 = nullptr;   // import from the article list
    QPushButton* Ok = nullptr;
    QPushButton* Command3d1 = nullptr;   // close
    DataControl Data1;

    void Form_Load() override;
    void Command3D1_Click();
    void Command3D2_Click();
    void OK_Click();

    // The number looked up for a typed line: only the characters of Windows code 41 to 139.
    static QString NormaliseNumero(const QString& Ligne);

protected:
    QVBoxLayout* m_champs = nullptr;  // where a tool puts its own inputs
    virtual QString CleQuestion() const = 0;
    virtual QString CleQuestionArticle() const = 0;
    // The tool's own inputs; false, after the message, when one is not what it takes.
    virtual bool LitSaisies() { return true; }
    virtual void TraiteNumero(QString& Numero) = 0;
};

class ListeCat : public ListeArticle {
    Q_OBJECT
public:
    explicit ListeCat(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;          // new price category
    QLabel* Label2 = nullptr;
    QLineEdit* TxtPrixFrs = nullptr;     // season price in francs
    QLabel* Label3 = nullptr;
    QLineEdit* TxtPrixPr = nullptr;      // season price in percent
    QLabel* Label4 = nullptr;
    QLineEdit* TxtCatMultiple = nullptr; // multi-category list, "NO" empties it

    void Form_Load() override;
    void ModifieArticleListe(QString& Numero, const QString& Categorie, double PrixFrs, double PrixPourcent,
                             const QString& CatMultiple);

protected:
    QString CleQuestion() const override { return QStringLiteral("MsgConfModArt"); }
    QString CleQuestionArticle() const override { return QStringLiteral("MsgChgCarArt"); }
    bool LitSaisies() override;
    void TraiteNumero(QString& Numero) override;

private:
    QString m_categorie, m_catMultiple;
    double m_prixFrs = 0, m_prixPourcent = 0;
};

class ListeSup : public ListeArticle {
    Q_OBJECT
public:
    explicit ListeSup(QWidget* parent = nullptr);
    void SupprimeArticleListe(QString& Numero);

protected:
    QString CleQuestion() const override { return QStringLiteral("MsgSupprArt"); }
    QString CleQuestionArticle() const override { return QStringLiteral("MsgQuestSupprArt"); }
    void TraiteNumero(QString& Numero) override { SupprimeArticleListe(Numero); }
};

// The makers the article list uses for its two buttons.
std::unique_ptr<Form> FabriqueListeCat();
std::unique_ptr<Form> FabriqueListeSup();
