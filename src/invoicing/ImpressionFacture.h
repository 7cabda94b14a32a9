#pragma once
// The invoice printing options window: printer, print type (layout section of facture.ini
// and logo), page breaks; prints the invoice or the account statement this run prepared.
#include <array>

#include <QImage>
#include <QString>

#include "invoicing/ImprimeFactureBvr.h"
#include "platform/Modal.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ImpressionFacture : public Form {
    Q_OBJECT
public:
    explicit ImpressionFacture(QWidget* parent = nullptr);
    ~ImpressionFacture() override;

    // The window open at this moment; null when none. The print reads its fields.
    static const ImpressionFacture* ouverte();

    QLabel* Label1 = nullptr;
    QComboBox* ListImprimante = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* TypeImpression = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* SautPage = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* DebutPage = nullptr;
    QPushButton* Command1 = nullptr;  // "&Imprimer la facture"
    QPushButton* Command3 = nullptr;  // "&Imprimer releve de compte"
    QPushButton* Command2 = nullptr;  // "&Quitter"
    QPushButton* Detail = nullptr;    // "&Détail >>"
    QLabel* Picture1 = nullptr;       // the logo of the chosen type, at its own size
    QGroupBox* Frame1 = nullptr;      // "BVR"
    std::array<QLabel*, 8> BVR{};     // BVR1 .. BVR8
    QGroupBox* Frame2 = nullptr;      // "Adresse"
    QLabel* Label3 = nullptr;
    QLabel* Lieu = nullptr;
    QLabel* Label5 = nullptr;
    std::array<QLabel*, 5> Adresse{};  // Adresse1 .. Adresse5

    // The page-break limits each hold a number; else the clerk is told which and nothing prints.
    bool ControleLimites();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Detail_Click();
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void TypeImpression_Click();
    void UpdateDonnee();

    // The type number of a type name: the number it begins with, 0 for none.
    static int NumeroType(const QString& Nom);
    // The logo loaded in Picture1 and its Windows path.
    const QImage& logo() const { return m_logo; }
    const QString& sourceLogo() const { return m_sourceLogo; }
    // What an invoice printed from here takes: the printer text and the logo.
    OptionsFacture options() const;

private:
    void ChargeLogo(int Type);
    QImage m_logo;
    QString m_sourceLogo;
};
