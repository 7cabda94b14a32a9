// The main window's captions in the current language and the three language items.
#include <utility>

#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Langues.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/WinPath.h"
#include "shell/MENU1.h"
#include "core/Textes.h"

namespace {

// Tries menu, action and button in turn, and any other kind of object keeps its caption unchanged.
// A submenu takes the text as its title.
void ecritCaption(QObject* c, const QString& text)
{
    if (auto* m = qobject_cast<QMenu*>(c))
        m->setTitle(text);
    else if (auto* a = qobject_cast<QAction*>(c))
        a->setText(text);
    else if (auto* b = qobject_cast<QPushButton*>(c))
        b->setText(text);
}

}  // namespace

// Rewrites every listed caption from the language file now in use. Each pair names the object and
// the text number that TexteNumero looks up. It runs at construction and at each language change.
void MENU1::captionne()
{
    // Numbers 101 to 220 follow the menu and button order, except that MnuNbreFicheSaisEnCrs takes
    // 179 and MnuNbreFicheJourEnCrs takes 178.
    const std::pair<QObject*, int> avant[] = {
        {MnuZaririon, 101},       {MnuZaririonSaison, 140},   {MnuLocJounr, 141},
        {MNUARCHIVAGE, 142},      {MnuConfigLoc, 143},        {mnuConfImp, 144},
        {MnuCaisses, 145},        {MnuCaisse, 146},           {MnuTotalCaisse, 147},
        {MnuResultat, 148},       {MnuResultarperiode, 149},  {MnuResPerProg, 150},
        {mnudonneeperm, 151},     {Article, 152},             {Hotel, 153},
        {Client, 154},            {Categorie, 155},           {Tarif, 156},
        {MnuEmploye, 157},        {MnuPays, 158},             {MnuMarques, 159},
        {MnuType, 160},           {MnuPrenom, 161},           {MnuTypePaiement, 162},
        {MnuTypeRayon, 163},      {MnuStat, 164},             {MotPasse, 165},
        {MNUCACAT, 166},          {MNUCACLIENT, 167},         {CANationalite, 168},
        {CaPaiement, 169},        {MNUSKITAILLE, 170},        {MNUCASNOTAILLE, 171},
        {CATOTALJOURNALIERE, 172}, {CATOTALZARIRIONSAISON, 173}, {CaisseJour, 174},
        {MnuAssurance, 175},      {MNUNBRESAISON, 176},       {MNUNBREJOURN, 177},
        {MnuNbreFicheSaisEnCrs, 179}, {MnuNbreFicheJourEnCrs, 178}, {MnuOutils, 180},
        {MnuInventaireZaririonSaison, 181}, {MnuCalc, 182},   {MNUVENTEOCCA, 183},
        {MnuArtJourEnloc, 184},   {MnuRechercheArt, 185},     {MnuTaillePourcentage, 186},
        {MNUARTICLENONRENDU, 187}, {MNULOCNONPAYE, 188},      {MailingClientVIP, 189},
        {MailingCAJournalier, 190}, {MnuMailintCACaisse, 191}, {MnuPaques, 192},
        {Optionmnu, 193},         {MenuEssai, 194},           {Sauvemnu, 195},
        {MnuOptimise, 196},       {basemnu, 197},             {Languemnu, 198},
        {Francaismnu, 199},       {Allemandmnu, 200},         {MnuAide, 201},
        {quittermnu, 202},        {Command3d1, 203},          {Command3d2, 204},
        {Command3d8, 205},        {Command3d9, 206},          {boutonCaisse, 207},
        {Command3d3, 208},        {Command3d5, 209},          {Command3d6, 210},
        {Command3d7, 211},        {Command3d10, 212},         {Command3d12, 213},
        {Command3d11, 214},       {Command3d15, 215},         {Command3d16, 216},
        {Command3d13, 217},       {Command3d14, 218},         {Command3d4, 219},
        {Command1, 220},
    };
    // Each object is passed to ecritCaption with its looked-up text, which picks the setter for
    // the object's type.
    for (const auto& [c, n] : avant)
        ecritCaption(c, TexteNumero(n));
    // Texts from 496 upward for items added later; AnglaisMnu takes number 15.
    const std::pair<QObject*, int> apres[] = {
        {Changmodelloc, 496},     {MnMatLocStock, 506},       {Command4, 510},
        {Command5, 511},          {BtnMiseEnLoc, 512},        {Command6, 513},
        {Command2, 514},          {MnuImprimeFacture, 515},   {MnuOuvTiroirCaisse, 516},
        {MnuCredit, 517},         {MnuListeCodeBarre, 518},   {FondDeCaisse, 519},
        {NbreArtLoue, 520},       {MnListCartLoc, 521},
        // Items drawn with a French caption of their own, in the language of the moment too.
        {Command7, 627},          {Command3, 628},            {MnuDernierTicket, 629},
        {MnuRecord, 630},         {ProvClient, 631},          {MnuActivite, 632},
        {MnuBaseDonneeArchivage, 633}, {MNUCAHOTEL, 634},     {ExportCredit, 635},
        {ListeAdLocVente, 636},   {ImportClient, 637},        {MnuListLocJour, 638},
        {MnuListSaison, 639},     {UpClientRech, 640},        {AnglaisMnu, 15},
    };
    for (const auto& [c, n] : apres)
        ecritCaption(c, TexteNumero(n));
}

// After the captions, the shared yes and no words are refreshed from texts 3 and 4.
void MENU1::ChangeLangueMenu()
{
    captionne();
    glb().GlbOui = TexteNumero(3);
    glb().GlbNon = TexteNumero(4);
}

// The file, print labels, number and offset are all set before ChangeLangueMenu, so the caption
// lookups read the new file with the new offset.
void MENU1::choisitLangue(int16_t langue)
{
    Globals& g = glb();
    // Looks the language up by its number in Langues.
    const Langues::Langue& l = *Langues::parNumero(langue);
    // fichierLangue falls back to the French file when the chosen one does not exist.
    g.GlbFichierLangue = fichierLangue(l.fichierLangue);
    // The contract's labels follow the language chosen: the print configuration then edits
    // the labels of that language, and a contract printed without the language question
    // speaks it.
    g.GlbFichierImpression = l.fichierImpression;
    FermeFichierLangue();  // the next lookup opens the new file
    g.GlbLangue = l.numero;
    // The offset is stored with the number and read by the lookups that follow.
    g.GlbDecalageLangue = l.decalage;
    ChangeLangueMenu();
    // The welcome still on the panel follows the language, as the captions do.
    if (EstTexteNumero(57, Panel3D2->text()))
        Panel3D2->setText(TexteNumero(57));
    // The choice is the shop's: the next start opens in it.
    if (!Settings::saveLanguage(langue))
        dialogs().MsgBox(TexteNumero(3420).arg(WinPath::shown(g.GlbCheminIni)), vbExclamation);
}

// Each language item passes its fixed number: 1 French, 2 German, 3 English.
void MENU1::Francaismnu_Click() { choisitLangue(1); }
void MENU1::Allemandmnu_Click() { choisitLangue(2); }
void MENU1::AnglaisMnu_Click() { choisitLangue(3); }
