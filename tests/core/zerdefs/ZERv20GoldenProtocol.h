#pragma once

// The golden protocol of the 2.0 calculation: a small protocol whose every result was
// worked out by hand from the score table, the formulas and the rules of the
// calculation, written down below so that a reader can follow each number.

#include "core/rodefs/RoDefs.h"

#include <QString>
#include <QStringList>

#include <array>

namespace Golden {

// One response of the protocol. Lines: the seven category lines of its scoring
// (Localization, Determinants, OrgLevel, Contents, Populars, Affect,
// CognitiveDeviance); none for a response that is not scored.
struct TResponseRow
{
    TCards Card;
    TResponseType Type;
    QStringList Lines;
};

// Protocol numbers and split formats (the tokens counted at the form level):
//
//  #  card  kind        Loc  Det    Org   Contents Pop Affect  CogDev  tokens counted
//  1  I     main        W    F      Gd    A        P                   W F Gd A P
//  -  I     withdrawn   (not scored, not in the scope of the 2.0 system)
//  2  II    main        D    M.FC   Gd    H,Obj        Cop             D M FC Gd H Obj Cop
//  3  III   main        W    M      Md    H        P                   W M Md H P
//  4  III   main        DdS  m.C'   ÷     Ad           Ag,Dys  Dv      Dd S m C' ÷ Ad Ag Dys Dv
//  -  IV    comment     (not scored)
//  5  V     main        W    F      Vg    (A)                          W F Vg (A)
//  6  VIII  main        D    CF.m   Md    Nat,Bl   P   AgPast  Fab     D CF m Md Nat Bl P AgPast Fab
//  7  X     main        D    M      Absd  Hd                   Incom   D M Absd Hd Incom
//  8  X     main        WS   M.K    Amph  (H)                  Alog    W S M K Amph (H) Alog
//  -  X     additional  (not scored)
inline const TResponseRow Responses[] = {
    {TCards::I, rtResponse, {"W", "F", "Gd", "A", "P", "", ""}},
    {TCards::I, rtWithdrawn, {}},
    {TCards::II, rtResponse, {"D", "M.FC", "Gd", "H,Obj", "", "Cop", ""}},
    {TCards::III, rtResponse, {"W", "M", "Md", "H", "P", "", ""}},
    {TCards::III, rtResponse, {"DdS", "m.C'", "÷", "Ad", "", "Ag,Dys", "Dv"}},
    {TCards::IV, rtComment, {}},
    {TCards::V, rtResponse, {"W", "F", "Vg", "(A)", "", "", ""}},
    {TCards::VIII, rtResponse, {"D", "CF.m", "Md", "Nat,Bl", "P", "AgPast", "Fab"}},
    {TCards::X, rtResponse, {"D", "M", "Absd", "Hd", "", "", "Incom"}},
    {TCards::X, rtResponse, {"WS", "M.K", "Amph", "(H)", "", "", "Alog"}},
    {TCards::X, rtAdditional, {}},
};

// Reaction-time categories of cards I to X (IV and IX not registered):
// 3 + 2 + 3 + 4 + 2 + 3 + 4 + 1 = 22 over 8 cards, 22 / 8 = 2.75, truncated: RTCat 2.
inline const std::array<TReactionTimeType, CardCount> ReactionTimes = {
    ratLong, ratMiddle, ratLong, ratNotReg, ratXtraLong,
    ratMiddle, ratLong, ratXtraLong, ratNotReg, ratShort};

// One expected result: the name under which the calculation files it, and its
// formatted text in English (US) and in Norsk (Bokmål).
struct TResult
{
    QString Name;
    QString English;
    QString Norwegian;
};

// Counts of the 53 codes over all form levels (a code counts once per response that
// holds it; the form level of each response counts as a code too):
//   W: #1 #3 #5 #8 = 4 (W|Gd 1, W|Md 1, W|Vg 1, W|Amph 1)
//   D: #2 #6 #7 = 3 (D|Gd 1, D|Md 1, D|Absd 1)      Dd: #4 = 1 (Dd|÷)
//   S: #4 #8 = 2 (S|÷ 1, S|Amph 1)
//   F: #1 #5 = 2 (F|Gd, F|Vg)   M: #2 #3 #7 #8 = 4 (M|Gd, M|Md, M|Absd, M|Amph)
//   FM 0   m: #4 #6 = 2 (m|÷, m|Md)   FC: #2 = 1 (FC|Gd)   CF: #6 = 1   C 0
//   C': #4 = 1 (C'|÷)   c 0   K: #8 = 1 (K|Amph)
//   Gd 2 (#1 #2), Md 2 (#3 #6), Vg 1, ÷ 1, Absd 1, Absd÷ 0, Amph 1
//   H: #2 #3 = 2 (H|Gd, H|Md)   Hd: #7 = 1 (Hd|Absd)   (H): #8 = 1 (at Amph)   (Hd) 0
//   A 1, Ad 1, (A) 1, (Ad) 0, At 0, Bl 1, Sex 0, Fd 0, Nat 1, Obj 1, Rel 0, SciFi 0, Id 0
//   P: #1 #3 #6 = 3
//   Ag 1, AgC 0, AgPot 0, AgPast 1, Dys 1 (Dys|÷), Cop 1
//   Per 0, Dv 1, Fab 1, Dr 0, Incom 1, Fabcom 0, Contam 0, Alog 1
inline const TResult Scores[] = {
    {"W", "4", "4"}, {"D", "3", "3"}, {"Dd", "1", "1"}, {"S", "2", "2"},
    {"F", "2", "2"}, {"M", "4", "4"}, {"FM", "0", "0"}, {"m", "2", "2"},
    {"FC", "1", "1"}, {"CF", "1", "1"}, {"C", "0", "0"}, {"C'", "1", "1"},
    {"c", "0", "0"}, {"K", "1", "1"},
    {"Gd", "2", "2"}, {"Md", "2", "2"}, {"Vg", "1", "1"}, {"÷", "1", "1"},
    {"Absd", "1", "1"}, {"Absd÷", "0", "0"}, {"Amph", "1", "1"},
    {"H", "2", "2"}, {"Hd", "1", "1"}, {"(H)", "1", "1"}, {"(Hd)", "0", "0"},
    {"A", "1", "1"}, {"Ad", "1", "1"}, {"(A)", "1", "1"}, {"(Ad)", "0", "0"},
    {"At", "0", "0"}, {"Bl", "1", "1"}, {"Sex", "0", "0"}, {"Fd", "0", "0"},
    {"Nat", "1", "1"}, {"Obj", "1", "1"}, {"Rel", "0", "0"}, {"SciFi", "0", "0"},
    {"Id", "0", "0"},
    {"P", "3", "3"},
    {"Ag", "1", "1"}, {"AgC", "0", "0"}, {"AgPot", "0", "0"}, {"AgPast", "1", "1"},
    {"Dys", "1", "1"}, {"Cop", "1", "1"},
    {"Per", "0", "0"}, {"Dv", "1", "1"}, {"Fab", "1", "1"}, {"Dr", "0", "0"},
    {"Incom", "1", "1"}, {"Fabcom", "0", "0"}, {"Contam", "0", "0"}, {"Alog", "1", "1"},
    // pairs of a code and a form level
    {"W|Gd", "1", "1"}, {"W|Amph", "1", "1"}, {"D|Absd", "1", "1"}, {"S|÷", "1", "1"},
    {"M|Amph", "1", "1"}, {"m|Md", "1", "1"}, {"Gd|Gd", "2", "2"}, {"Gd|Md", "0", "0"},
};

// The values of the Rorschach layer. Main responses per card: I 1, II 1, III 2, V 1,
// VIII 1, X 2 = 8; cards IV, VI, VII, IX have none: Versagen 4 (IV holds a comment
// only). One withdrawn response on I, one comment on IV, one additional on X.
// Reaction times: the category's ordinal on each registered card; IV and IX missing.
inline const TResult RoValues[] = {
    {"R", "8", "8"}, {"R-Total", "8", "8"},
    {"RI", "1", "1"}, {"RII", "1", "1"}, {"RIII", "2", "2"}, {"RIV", "0", "0"},
    {"RV", "1", "1"}, {"RVI", "0", "0"}, {"RVII", "0", "0"}, {"RVIII", "1", "1"},
    {"RIX", "0", "0"}, {"RX", "2", "2"},
    {"AR", "1", "1"}, {"ARI", "0", "0"}, {"ARX", "1", "1"},
    {"CR", "1", "1"}, {"CRIV", "1", "1"}, {"CRX", "0", "0"},
    {"WR", "1", "1"}, {"WRI", "1", "1"}, {"WRIII", "0", "0"},
    {"Versagen", "4", "4"},
    {"RTI", "3", "3"}, {"RTII", "2", "2"}, {"RTIII", "3", "3"}, {"RTV", "4", "4"},
    {"RTVI", "2", "2"}, {"RTVII", "3", "3"}, {"RTVIII", "4", "4"}, {"RTX", "1", "1"},
    {"RTCat", "2", "2"},
    {"RTMissing", "(Missing: IV, IX)", "(Mangler: IV, IX)"},
};

// Names that the calculation leaves out: RTSec is never added, and the reaction
// times of unregistered cards are not added.
inline const QStringList AbsentNames = {"RTSec", "RTIV", "RTIX"};

// The 86 variables in table order, with R = 8. Percent formats: value x 100 rounded
// half away from zero, no decimals; float formats rounded half away from zero.
// The soft hyphen marks a division by zero.
inline const TResult Variables[] = {
    {"Afr", "0.60", "0,60"},          // (RVIII+RIX+RX)/(RI..RVII) = (1+0+2)/(1+1+2+0+1+0+0) = 3/5
    {"W%", "50", "50"},               // W/R = 4/8
    {"Wdiff%", "25", "25"},           // (W|Gd 1 + W|Absd 0 + W|Absd÷ 0)/W 4
    {"Wo%", "25", "25"},              // (W|Md 1 + W|÷ 0)/4
    {"Wv%", "50", "50"},              // (W|Vg 1 + W|Amph 1)/4
    {"D%", "38", "38"},               // 3/8 = 0.375 -> 37.5 -> 38
    {"Ddiff%", "67", "67"},           // (D|Gd 1 + D|Absd 1 + 0)/3 = 0.667
    {"Do%", "33", "33"},              // (D|Md 1 + D|÷ 0)/3
    {"Dv%", "0", "0"},                // (D|Vg 0 + D|Amph 0)/3
    {"Dd%", "13", "13"},              // 1/8 = 12.5 -> 13
    {"F%", "25", "25"},               // 2/8
    {"M÷", "0", "0"},                 // M|÷
    {"M+", "3", "3"},                 // M|Gd 1 + M|Md 1 + M|Absd 1
    {"M++", "2", "2"},                // M|Gd + M|Md
    {"Mnone", "1", "1"},              // M|Amph
    {"FMm", "2", "2"},                // FM 0 + m 2
    {"AllC", "2", "2"},               // FC 1 + CF 1 + C 0
    {"CFC", "1", "1"},                // CF + C
    {"CFCFC", "0", "0"},              // CF + C - FC = 1 + 0 - 1
    {"SumC", "1.5", "1,5"},           // FC*0.5 + CF + C*1.5 = 0.5 + 1 + 0
    {"MdivFM", "\u00AD", "\u00AD"},   // M/FM = 4/0: no value
    {"MdivFMm", "4.0", "4,0"},        // (2*4)/(0+2)
    {"FCdivCFC", "1.0", "1,0"},       // 1/(1+0)
    {"C'div2C", "0.3", "0,3"},        // C' 1/(2*AllC 2) = 0.25 -> 0.3
    {"WdivM", "1.0", "1,0"},          // 4/4
    {"XF%", "75", "75"},              // (Gd 2 + Md 2 + ÷ 1 + Absd 1 + Absd÷ 0)/8 = 6/8
    {"DQ+%", "25", "25"},             // Gd 2/8
    {"DQv%", "25", "25"},             // (Vg 1 + Amph 1)/8
    {"F+%", "50", "50"},              // (F|Gd 1 + F|Md 0 + F|Absd 0)/F 2
    {"XF+%", "63", "63"},             // (Gd 2 + Md 2 + Absd 1)/8 = 62.5 -> 63
    {"F–%", "13", "13"},              // (÷ 1 + Absd÷ 0)/8 = 12.5 -> 13
    {"H-sum", "4", "4"},              // H 2 + Hd 1 + (H) 1 + (Hd) 0
    {"Hd-sum", "1", "1"},             // Hd 1 + (Hd) 0
    {"NonH", "2", "2"},               // (H) 1 + Hd 1 + (Hd) 0
    {"HdivNonH", "1.0", "1,0"},       // 2/2
    {"HA", "5", "5"},                 // H 2 + (H) 1 + A 1 + (A) 1
    {"HdAd", "2", "2"},               // Hd 1 + (Hd) 0 + Ad 1 + (Ad) 0
    {"HAdivHdAd", "2.5", "2,5"},      // 5/2
    {"A%", "38", "38"},               // (A 1 + (A) 1 + (Ad) 0 + Ad 1)/8 = 37.5 -> 38
    {"Nat%", "13", "13"},             // 1/8
    {"Ag%", "25", "25"},              // (Ag 1 + AgC 0 + AgPot 0 + AgPast 1)/8
    {"S%", "25", "25"},               // 2/8
    {"S-", "1", "1"},                 // S|÷
    {"Dd+S%", "38", "38"},            // (1 + 2)/8
    {"Lambda", "0.33", "0,33"},       // F/(R-F) = 2/6
    {"P%", "38", "38"},               // 3/8
    {"MOR", "2", "2"},                // Dys 1 + AgPast 1
    {"EA", "5.5", "5,5"},             // M 4 + SumC 1.5
    {"MdivSumC", "2.7", "2,7"},       // 4/1.5 = 2.667
    {"HHd", "3", "3"},                // H 2 + Hd 1
    {"HparHdpar", "1", "1"},          // (H) 1 + (Hd) 0
    {"cdiff", "0", "0"},              // no c
    {"cvg", "0", "0"},
    {"Lv2", "2", "2"},                // Dv 1 + Dr 0 + Incom 1 + Fabcom 0
    {"WAD", "3", "3"},                // Dv 1 + Fab*2 2 + Dr*3 0
    {"WBD", "1", "1"},                // Incom 1 + Fabcom*2 0 + Contam*3 0
    {"CDsum", "3", "3"},              // Dv 1 + Dr 0 + Incom 1 + Fabcom 0 + Contam 0 + Alog 1
    {"CDsum6", "11", "11"},           // Dv*2 2 + Incom*4 4 + Alog*5 5
    {"Trauma%", "50", "50"},          // (At 0 + Bl 1 + Sex 0 + Ag 1 + AgPast 1 + Dys 1)/8
    {"M.Gd", "1", "1"},
    {"M.Md", "1", "1"},
    {"M.Vg", "0", "0"},
    {"M.Absd", "1", "1"},
    {"M.Absd÷", "0", "0"},
    {"M.Amph", "1", "1"},
    {"WD.Gd", "2", "2"},              // W|Gd 1 + D|Gd 1
    {"WD.Md", "2", "2"},              // W|Md 1 + D|Md 1
    {"WD÷", "0", "0"},
    {"WD.Vg", "1", "1"},              // W|Vg 1
    {"WD.Absd", "1", "1"},            // D|Absd 1
    {"WD.Absd÷", "0", "0"},
    {"WD.Amph", "1", "1"},            // W|Amph 1
    {"WDA%", "63", "63"},             // (W|Gd 1 + W|Md 1 + W|Absd 0 + D|Gd 1 + D|Md 1 + D|Absd 1)/8
    {"C'cK", "2", "2"},               // C' 1 + c 0 + K 1
    {"c÷", "0", "0"},
    {"Hsum+", "2", "2"},              // H|Gd 1 + H|Md 1; Hd, (H), (Hd) at Gd or Md: none
    {"Hsum÷", "0", "0"},
    {"FC÷", "0", "0"},
    {"FC'+", "0", "0"},               // C'|Gd + C'|Md
    {"K+", "0", "0"},                 // K only at Amph
    {"Dys+", "0", "0"},               // Dys only at ÷
    {"C'.Vg", "0", "0"},
    {"K.Vg", "0", "0"},
    {"C'÷", "1", "1"},                // C'|÷ (#4)
    {"K÷", "0", "0"},
    {"m+", "1", "1"},                 // m|Gd 0 + m|Md 1 (#6)
};

// The 34 values of the 2.0 tables.
//   Loc: the localizations of each card in response order, joined by ".".
//   Blends: the determinants with "." in walk order: #2, #4, #6, #8.
//   M.H: #2 (M.FC with H,Obj: the words M and H stand between "." and "," too) and
//   #3; M.NonH: #7 (Hd) and #8 ((H) is not the word H); M.Hd: #7.
//   Dys+C'/K: #4 (C' in m.C', Dys in Ag,Dys).
//   Styles: EA 5.5 >= 4, margin 2.0 (EA not above 10); M 4 >= 2.0 x SumC 1.5 = 3:
//   introversive; EBPer = 4 / 1.5 = 2.667 -> 2.7 >= 2.5: pervasive introversive;
//   F% 0.25 is not above 0.5, so not avoidant.
inline const TResult Values[] = {
    {"M:FM", "4:0", "4:0"},
    {"M:FM+m", "4:2", "4:2"},
    {"FC:CF+C", "1:1", "1:1"},
    {"C':C", "1:2", "1:2"},             // C' : AllC
    {"FC:C'+c+K", "1:2", "1:2"},
    {"EB", "4:1.5", "4:1,5"},           // M : SumC
    {"W:M", "4:4", "4:4"},
    {"H:(H)+Hd+(Hd)", "2:2", "2:2"},    // H : NonH
    {"H+A:Hd+Ad", "5:2", "5:2"},        // HA : HdAd
    {"LocI", "W", "W"},
    {"LocII", "D", "D"},
    {"LocIII", "W.DdS", "W.DdS"},
    {"LocIV", "", ""},
    {"LocV", "W", "W"},
    {"LocVI", "", ""},
    {"LocVII", "", ""},
    {"LocVIII", "D", "D"},
    {"LocIX", "", ""},
    {"LocX", "D.WS", "D.WS"},
    {"Blends", "M.FC\r\nm.C'\r\nCF.m\r\nM.K", "M.FC\r\nm.C'\r\nCF.m\r\nM.K"},
    {"H+Hd:(H)+(Hd)", "3:1", "3:1"},    // HHd : HparHdpar
    {"W:D:Dd", "4:3:1", "4:3:1"},
    {"c-diff:c-vg", "0:0", "0:0"},
    {"M.H", "2", "2"},
    {"M.Hd", "1", "1"},
    {"M.NonH", "2", "2"},
    {"GHR", "0", "0"},
    {"PHR", "0", "0"},
    {"EBPer", "2.7", "2,7"},
    {"EBStyleI", "1", "1"},
    {"EBStyle", "ebsIntroversive", "ebsIntroversive"},
    {"CopingStyleI", "2", "2"},
    {"CopingStyle", "cosPervasiveIntro", "cosPervasiveIntro"},
    {"Dys+C'/K", "1", "1"},
};

} // namespace Golden
