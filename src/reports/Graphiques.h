#pragma once
// The turnover chart: shown by the statistics window for the statistic numbers 1 to 7. Its
// load reads the statistics window's choices and fills the chart: one bar per day for one
// chosen value (country, client or price category, hotel, payment type), one bar per value
// of the selection list for "Tous". The ski and snowboard sizes (6 and 7) write their
// turnover by size class to cataille.txt instead. Export copies the chart's figures to
// the clipboard.
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "platform/Modal.h"

class QChart;
class QChartView;
class statistiques;

class Graphiques : public Form {
    Q_OBJECT
public:
    // `Source`: the statistics window whose choices the chart reads.
    explicit Graphiques(statistiques* Source = nullptr, QWidget* parent = nullptr);

    QChartView* Graph1 = nullptr;
    QPushButton* Command2 = nullptr;  // export
    QPushButton* Quitter = nullptr;

    void Form_Load() override;
    void Command2_Click();
    void Quitter_Click();
    void Graph1_KeyDown(int& KeyCode, int Shift);
    void Quitter_KeyDown(int& KeyCode, int Shift);

    // What the chart holds: its type code, its title and one series of points, each with
    // its label and its value as text.
    int TypeGraphique() const { return m_type; }
    QString Titre() const { return m_titre; }
    // The chart as drawn (its axes), for what the screen shows.
    QChart* Graphe() const { return m_chart; }
    int NombrePoints() const { return int(m_etiquettes.size()); }
    int NombreSeries() const { return 1; }
    QString Etiquette(int Point) const { return m_etiquettes.value(Point - 1); }
    QString Valeur(int Point, int Serie) const { return Serie == 1 ? m_valeurs.value(Point - 1) : QString(); }

    // The statistic 6 and 7 analysis: turnover per size class of five into cataille.txt.
    void AnalyseCATaille(double& BorneDebut, double& BorneFin, int16_t& Genre);

private:
    struct Jour {
        const char* table;
        const char* champDate;
        const char* champMontant;
        const char* champValeur;
        bool archive;
    };
    struct ParValeur {
        const char* table;
        const char* champDate;
        const char* champMontant;
        const char* champValeur;
    };
    void TraceCAJourPays(double& BorneDebut, double& BorneFin);
    void TraceCAJourCatClient(double& BorneDebut, double& BorneFin);
    void TraceCAJourCatArticle(double& BorneDebut, double& BorneFin);
    void TraceCAJourHotel(double& BorneDebut, double& BorneFin);
    void TraceCAJourTypePaiement(double& BorneDebut, double& BorneFin);
    void TraceCACatClient(double& BorneDebut, double& BorneFin);
    void TraceCACatArticle(double& BorneDebut, double& BorneFin);
    void TraceCAPays(double& BorneDebut, double& BorneFin);
    void TraceCATypePaiement(double& BorneDebut, double& BorneFin);
    void traceJour(const Jour& j, const QString& Valeur, double BorneDebut, double BorneFin);
    void traceValeurs(const ParValeur& v, bool code, double BorneDebut, double BorneFin);
    void metTitre(const QString& Titre);
    void dessine();

    statistiques* m_source = nullptr;
    QChart* m_chart = nullptr;
    int m_type = 1;
    QString m_titre;
    QStringList m_etiquettes;
    QStringList m_valeurs;
    QList<double> m_nombres;  // the amounts of m_valeurs, as numbers
};
