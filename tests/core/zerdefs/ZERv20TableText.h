/*
 * Holds the expected 2.0 tables as raw string constants, each in a notation of its own.
 * Categories, scores and values are pipe rows, variables are numbered lines, the name lists are
 * comma lists closed by a period, and the style keys are given as index, key and English text.
 * ScoreRows gives each category's codes in index order, so a score's row in ScoreDefinitions
 * follows from the category order: the 4 localization and 10 determinant codes before Gd, Md and
 * Vg put ÷ at row 17. Formulas in VariableLines use display names, with "|" joining a score to a
 * form level.
 */
#pragma once

// The 2.0 tables written out as text, in the notation in which the scoring system is
// documented, independently of the constants in ZERv20Defs.cpp. The tests parse them and
// compare them with the constants row by row.

namespace ZERv20TableText {

// Index | Name | English caption | ShortName | English short caption | Needed | RightClickReset
inline const char *const CategoryRows = R"table(
| 0 | "Localization" | "Localization" | "LocalizationShort" | "Loc." | yes | no |
| 1 | "Determinants" | "Determinants" | "DeterminantsShort" | "Determinants" | yes | yes |
| 2 | "OrgLevel" | "Organizational level" | "OrgLevelShort" | "Org.lev." | yes | no |
| 3 | "Contents" | "Contents" | "ContentsShort" | "Contents" | yes | yes |
| 4 | "Populars" | "Populars" | "PopularsShort" | "Pop." | no | no |
| 5 | "Affect" | "Affect" | "AffectShort" | "Affect" | no | yes |
| 6 | "CognitiveDeviance" | "Cognitive deviances" | "CognitiveDevianceShort" | "Cogn.dev." | no | yes |
)table";

// Category | codes in Index order | aliases that differ (code: alias) | default state
inline const char *const ScoreRows = R"table(
| Localization | "W", "D", "Dd", "S" | | "S" disabled |
| Determinants | "F", "M", "FM", "m", "FC", "CF", "C", "C'", "c", "K" | "m": "mm"; "C'": "Cachr"; "c": "cm" | "F" checked; "FC", "CF", "C" disabled |
| OrgLevel | "Gd", "Md", "Vg", "÷", "Absd", "Absd÷", "Amph" | "÷": "Minus"; "Absd÷": "Absdm" | "Absd", "Absd÷" disabled |
| Contents | "H", "Hd", "(H)", "(Hd)", "A", "Ad", "(A)", "(Ad)", "At", "Bl", "Sex", "Fd", "Nat", "Obj", "Rel", "SciFi", "Id" | "(H)": "HPar"; "(Hd)": "HdPar"; "(A)": "APar"; "(Ad)": "AdPar" | none |
| Populars | "P" | | "P" disabled |
| Affect | "Ag", "AgC", "AgPot", "AgPast", "Dys", "Cop" | | "Ag", "Cop" disabled |
| CognitiveDeviance | "Per", "Dv", "Fab", "Dr", "Incom", "Fabcom", "Contam", "Alog" | | none |
)table";

// Row | Name | Alias | View format
inline const char *const ValueRows = R"table(
| 0 | "M:FM" | "MtoFM" | vfText |
| 1 | "M:FM+m" | "MtoFMm" | vfText |
| 2 | "FC:CF+C" | "FCtoCFC" | vfText |
| 3 | "C':C" | "CachrtoC" | vfText |
| 4 | "FC:C'+c+K" | "FCtoCachrcK" | vfText |
| 5 | "EB" | same | vfText |
| 6 | "W:M" | "WtoM" | vfText |
| 7 | "H:(H)+Hd+(Hd)" | "HtoHparHdHdpar" | vfText |
| 8 | "H+A:Hd+Ad" | "HAtoHdAd" | vfText |
| 9 | "LocI" | same | vfText |
| 10 | "LocII" | same | vfText |
| 11 | "LocIII" | same | vfText |
| 12 | "LocIV" | same | vfText |
| 13 | "LocV" | same | vfText |
| 14 | "LocVI" | same | vfText |
| 15 | "LocVII" | same | vfText |
| 16 | "LocVIII" | same | vfText |
| 17 | "LocIX" | same | vfText |
| 18 | "LocX" | same | vfText |
| 19 | "Blends" | same | vfList |
| 20 | "H+Hd:(H)+(Hd)" | "HHdtoHparHdpar" | vfText |
| 21 | "W:D:Dd" | "WDDd" | vfText |
| 22 | "c-diff:c-vg" | "cdifftocvg" | vfText |
| 23 | "M.H" | "MH" | vfInteger |
| 24 | "M.Hd" | "MHd" | vfInteger |
| 25 | "M.NonH" | "MnonH" | vfInteger |
| 26 | "GHR" | same | vfInteger |
| 27 | "PHR" | same | vfInteger |
| 28 | "EBPer" | same | vfFloat1 |
| 29 | "EBStyleI" | same | vfInteger |
| 30 | "EBStyle" | same | vfText |
| 31 | "CopingStyleI" | same | vfInteger |
| 32 | "CopingStyle" | same | vfText |
| 33 | "Dys+C'/K" | "CachrKDys" | vfInteger |
)table";

// Number. name, alias when it differs, view format: formula
inline const char *const VariableLines = R"table(
1. "Afr", vfFrac2: "(RVIII + RIX + RX) / (RI + RII + RIII + RIV + RV + RVI + RVII)"
2. "W%", alias "Wprc", vfPercent0: "W/R"
3. "Wdiff%", alias "Wdiffprc", vfPercent0: "(W|Gd + W|Absd + W|Absd÷)/W"
4. "Wo%", alias "Woprc", vfPercent0: "(W|Md + W|÷)/W"
5. "Wv%", alias "Wvprc", vfPercent0: "(W|Vg + W|Amph)/W"
6. "D%", alias "Dprc", vfPercent0: "D/R"
7. "Ddiff%", alias "Ddiffprc", vfPercent0: "(D|Gd + D|Absd + D|Absd÷)/D"
8. "Do%", alias "Doprc", vfPercent0: "(D|Md + D|÷)/D"
9. "Dv%", alias "Dvprc", vfPercent0: "(D|Vg + D|Amph)/D"
10. "Dd%", alias "DdPrc", vfPercent0: "Dd/R"
11. "F%", alias "FPrc", vfPercent0: "F/R"
12. "M÷", alias "Mmin", vfInteger: "M|÷"
13. "M+", alias "Mplus", vfInteger: "M|Gd+M|Md+M|Absd"
14. "M++", alias "Mclean", vfInteger: "M|Gd+M|Md"
15. "Mnone", vfInteger: "M|Amph"
16. "FMm", vfInteger: "FM+m"
17. "AllC", vfInteger: "FC+CF+C"
18. "CFC", vfInteger: "CF+C"
19. "CFCFC", vfInteger: "CF+C-FC"
20. "SumC", vfFloat1: "(FC*0.5)+CF+(C*1.5)"
21. "MdivFM", vfFloat1: "M/FM"
22. "MdivFMm", vfFloat1: "(2*M)/(FM+m)"
23. "FCdivCFC", vfFloat1: "FC/(CF+C)"
24. "C'div2C", alias "CachrdivC", vfFloat1: "Cachr/(2*AllC)"
25. "WdivM", vfFloat1: "W/M"
26. "XF%", alias "XFPrc", vfPercent0: "(Gd+Md+÷+Absd+Absd÷)/R"
27. "DQ+%", alias "DQplPrc", vfPercent0: "Gd/R"
28. "DQv%", alias "DQvPrc", vfPercent0: "(Vg+Amph)/R"
29. "F+%", alias "FplPrc", vfPercent0: "(F|Gd + F|Md + F|Absd)/F"
30. "XF+%", alias "XFplPrc", vfPercent0: "(Gd+Md+Absd)/R"
31. "F–%", alias "FminPrc", vfPercent0: "(÷+Absd÷)/R"
32. "H-sum", alias "Hsum", vfInteger: "H+Hd+(H)+(Hd)"
33. "Hd-sum", alias "Hdsum", vfInteger: "Hd+(Hd)"
34. "NonH", vfInteger: "(H)+Hd+(Hd)"
35. "HdivNonH", vfFloat1: "H/NonH"
36. "HA", vfInteger: "H+(H)+A+(A)"
37. "HdAd", vfInteger: "Hd+(Hd)+Ad+(Ad)"
38. "HAdivHdAd", vfFloat1: "HA/HdAd"
39. "A%", alias "APrc", vfPercent0: "(A+(A)+(Ad)+Ad)/R"
40. "Nat%", alias "NatPrc", vfPercent0: "Nat/R"
41. "Ag%", alias "AgPrc", vfPercent0: "(Ag+AgC+AgPot+AgPast)/R"
42. "S%", alias "SPrc", vfPercent0: "S/R"
43. "S-", alias "Smin", vfInteger: "S|÷"
44. "Dd+S%", alias "DdSprc", vfPercent0: "(Dd+S)/R"
45. "Lambda", vfFloat2: "F/(R-F)"
46. "P%", alias "Pprc", vfPercent0: "P/R"
47. "MOR", vfInteger: "Dys+AgPast"
48. "EA", vfFloat1: "M+SumC"
49. "MdivSumC", vfFloat1: "M/SumC"
50. "HHd", vfInteger: "H+Hd"
51. "HparHdpar", vfInteger: "(H)+(Hd)"
52. "cdiff", vfInteger: "c|Gd+c|Md+c|÷+c|Absd+c|Absd÷"
53. "cvg", vfInteger: "c|Vg+c|Amph"
54. "Lv2", vfInteger: "Dv+Dr+Incom+Fabcom"
55. "WAD", vfInteger: "Dv+(Fab*2)+(Dr*3)"
56. "WBD", vfInteger: "Incom+(Fabcom*2)+(Contam*3)"
57. "CDsum", vfInteger: "Dv+Dr+Incom+Fabcom+Contam+Alog"
58. "CDsum6", vfInteger: "Dv*2+Dr*6+Incom*4+Fabcom*7+Contam*7+Alog*5"
59. "Trauma%", alias "Trauma", vfPercent0: "(At+Bl+Sex+Ag+AgPast+Dys)/R"
60. "M.Gd", alias "MGd", vfInteger: "M|Gd"
61. "M.Md", alias "MMd", vfInteger: "M|Md"
62. "M.Vg", alias "MVg", vfInteger: "M|Vg"
63. "M.Absd", alias "MAbsd", vfInteger: "M|Absd"
64. "M.Absd÷", alias "MAbsdm", vfInteger: "M|Absd÷"
65. "M.Amph", alias "MAmph", vfInteger: "M|Amph"
66. "WD.Gd", alias "WDGd", vfInteger: "W|Gd+D|Gd"
67. "WD.Md", alias "WDMd", vfInteger: "W|Md+D|Md"
68. "WD÷", alias "WDmin", vfInteger: "W|÷+D|÷"
69. "WD.Vg", alias "WDVg", vfInteger: "W|Vg+D|Vg"
70. "WD.Absd", alias "WDAbsd", vfInteger: "W|Absd+D|Absd"
71. "WD.Absd÷", alias "WDAbsdm", vfInteger: "W|Absd÷+D|Absd÷"
72. "WD.Amph", alias "WDAmph", vfInteger: "W|Amph+D|Amph"
73. "WDA%", alias "WDAPrc", vfPercent0: "(W|Gd+W|Md+W|Absd+D|Gd+D|Md+D|Absd)/R"
74. "C'cK", alias "CachrcK", vfInteger: "C'+c+K"
75. "c÷", alias "cmin", vfInteger: "c|÷"
76. "Hsum+", alias "Hpl", vfInteger: "H|Gd+H|Md+Hd|Gd+Hd|Md+(H)|Gd+(H)|Md+(Hd)|Gd+(Hd)|Md"
77. "Hsum÷", alias "Hmin", vfInteger: "H|÷+Hd|÷+(H)|÷+(Hd)|÷"
78. "FC÷", alias "FCmin", vfInteger: "FC|÷"
79. "FC'+", alias "FCachrpl", vfInteger: "C'|Gd+C'|Md"
80. "K+", alias "Kpl", vfInteger: "K|Gd+K|Md"
81. "Dys+", alias "Dyspl", vfInteger: "Dys|Gd+Dys|Md"
82. "C'.Vg", alias "CachrVg", vfInteger: "C'|Vg"
83. "K.Vg", alias "KVg", vfInteger: "K|Vg"
84. "C'÷", alias "Cachrmin", vfInteger: "C'|÷"
85. "K÷", alias "Kmin", vfInteger: "K|÷"
86. "m+", alias "mmpl", vfInteger: "m|Gd+m|Md"
)table";

// Name lists
inline const char *const ReportVariableNamesText = R"table(
"R", "Versagen", "Afr", "W", "W%", "Wdiff%", "Wo%", "Wv%", "D", "D%", "Ddiff%", "Do%", "Dv%",
"Dd", "Dd%", "S", "F", "F%", "M", "M÷", "M+", "M++", "Mnone", "FM", "m", "M:FM", "M:FM+m",
"FC", "CF", "C", "FC:CF+C", "SumC", "C'", "C':C", "c", "K", "EB", "W:M", "XF%", "DQ+%",
"DQv%", "F+%", "XF+%", "F–%", "H", "Hd", "(H)", "(Hd)", "H-sum", "Hd-sum", "H:(H)+Hd+(Hd)",
"A%", "A", "Ad", "(A)", "(Ad)", "H+A:Hd+Ad", "At", "Bl", "Sex", "Fd", "Obj", "Nat%", "SciFi",
"Rel", "Id", "P", "Ag", "AgC", "AgPot", "AgPast", "Ag%", "Dys", "Cop", "Per", "Dv", "Fab",
"Dr", "Incom", "Fabcom", "Contam", "Alog".
)table";

// Report detail names, all display names rather than aliases: "M.H" appears where ValueRows gives
// the alias MH, and "÷" where ScoreRows gives Minus. The list mixes kinds of result freely, so its
// order follows no single table. It holds values such as LocI and Blends, variables such as S% and
// Lambda, form-level scores such as Gd and Absd÷, and the Rorschach-layer value R-Total among the
// WD entries. Like the other lists, it ends with a period after the last name.
inline const char *const ReportDetailNamesText = R"table(
"LocI", "LocII", "LocIII", "LocIV", "LocV", "LocVI", "LocVII", "LocVIII", "LocIX", "LocX",
"S%", "S-", "Dd+S%", "Lambda", "P%", "MOR", "Lv2", "WAD", "WBD", "CDsum", "CDsum6", "EA",
"EBPer", "H+Hd:(H)+(Hd)", "W:D:Dd", "c-diff:c-vg", "Blends", "Trauma%", "M.H", "M.Hd",
"M.NonH", "GHR", "PHR", "EBStyle", "CopingStyle", "Gd", "Md", "÷", "Vg", "Absd", "Absd÷",
"Amph", "M.Gd", "M.Md", "M.Vg", "M.Absd", "Nat", "M.Absd÷", "M.Amph", "WD.Gd", "WD.Md",
"WD÷", "WD.Vg", "WD.Absd", "WD.Absd÷", "WD.Amph", "R-Total", "WDA%", "FC:C'+c+K", "c÷",
"Hsum+", "Hsum÷", "FC÷", "FC'+", "K+", "Dys+", "Dys+C'/K", "C'.Vg", "K.Vg", "C'÷", "K÷",
"m+".
)table";

// SPSS names, again by display name. Unlike the report lists, it opens with the Rorschach-layer
// value RTCat and carries the ratio variables MdivFM, MdivFMm, FCdivCFC, MdivSumC, WdivM, HdivNonH
// and HAdivHdAd. It also includes cdiff and cvg, and it takes EBStyleI and CopingStyleI, which
// ValueRows formats as vfInteger, instead of the vfText values EBStyle and CopingStyle.
inline const char *const SPSSVariableNamesText = R"table(
"RTCat", "R", "R-Total", "Versagen", "Afr", "W", "W%", "Wdiff%", "Wo%", "Wv%", "D", "D%",
"Ddiff%", "Do%", "Dv%", "Dd", "Dd%", "S", "F", "F%", "M", "M÷", "M+", "M++", "Mnone", "M.H",
"M.Hd", "M.NonH", "FM", "m", "MdivFM", "MdivFMm", "FC", "CF", "C", "SumC", "FCdivCFC", "C'",
"c", "K", "MdivSumC", "WdivM", "Gd", "Md", "Vg", "÷", "Absd", "Absd÷", "Amph", "XF%", "DQ+%",
"DQv%", "F+%", "XF+%", "F–%", "H", "Hd", "(H)", "(Hd)", "H-sum", "Hd-sum", "HdivNonH", "A",
"Ad", "(A)", "(Ad)", "A%", "HAdivHdAd", "At", "Bl", "Sex", "Fd", "Obj", "Nat", "Nat%",
"SciFi", "Rel", "Id", "P", "Ag", "AgC", "AgPot", "AgPast", "Ag%", "Dys", "Cop", "Per", "Dv",
"Fab", "Dr", "Incom", "Fabcom", "Contam", "Alog", "S%", "S-", "Dd+S%", "Lambda", "cdiff",
"cvg", "EA", "EBPer", "EBStyleI", "CopingStyleI", "P%", "MOR", "Lv2", "WAD", "WBD", "CDsum",
"CDsum6", "Trauma%".
)table";

// Style keys: index: key (English text)
inline const char *const EBStyleKeysText = R"table(
0: "ebsNone" ("(No style)"),
1: "ebsIntroversive" ("Introversive"),
2: "ebsAmbitent" ("Ambitent"),
3: "ebsExtratensive" ("Extratensive")
)table";

// Coping style keys, indexed 0 to 6. Index 0 is the entry whose English text is "(No style)" in
// both style tables, as with the EB style keys. The keys differ between the two tables, while
// Introversive, Ambitent and Extratensive recur as English texts under different keys.
// StyleTextsInEnglish reads just each quoted key and its bracketed text, and
// EveryCaptionAndStyleHasANorwegianText asks each key for a Norwegian text; neither reads the
// leading index.
inline const char *const CopingStyleKeysText = R"table(
0: "cosNone" ("(No style)"),
1: "cosAvoidant" ("Avoidant"),
2: "cosPervasiveIntro" ("Pervasive Introversive"),
3: "cosIntroversive" ("Introversive"),
4: "cosAmbitent" ("Ambitent"),
5: "cosExtratensive" ("Extratensive"),
6: "cosPervasiveExtra" ("Pervasive Extratensive")
)table";

} // namespace ZERv20TableText
