* The template data set "ZER22Template.sav" into which the converter's SPSS load
* syntax ("LoadZERData.sps") adds the rows of an SPSS export. Its variables are the
* fields of a data row, in their order and under the names of the data file's header
* row: eight person and session fields, the variables of the structural summary under
* their aliases in lower case, and the number of blends.
*
* The build makes the data set with GNU PSPP: "pspp ZER22Template.sps" writes
* ZER22Template.sav into the current folder.
*
* Widths of the text fields: the reference number, the recoding and the session date
* are written with a leading double quote and padded with blanks to 16 characters in
* every row (see converter/spss/SPSSLayout.h); change them only together.
* Display formats: counts and codes without decimals, ratios with the decimals the
* program shows, percentages as fractions of 1 with three decimals.

INPUT PROGRAM.

* Person and session.
NUMERIC idno (F12.0).
STRING refno (A16).
STRING recoded (A16).
NUMERIC age (F3.0).
NUMERIC gender (F1.0).
STRING date (A16).
* A fraction of a day.
NUMERIC duration (F10.6).
NUMERIC instr (F1.0).

* The structural summary, each variable with its name in the calculation.
NUMERIC rtcat (F8.0)          /* RTCat */.
NUMERIC r (F8.0)              /* R */.
NUMERIC rtot (F8.0)           /* R-Total */.
NUMERIC versagen (F8.0)       /* Versagen */.
NUMERIC afr (F8.2)            /* Afr */.
NUMERIC w (F8.0)              /* W */.
NUMERIC wprc (F8.3)           /* W% */.
NUMERIC wdiffprc (F8.3)       /* Wdiff% */.
NUMERIC woprc (F8.3)          /* Wo% */.
NUMERIC wvprc (F8.3)          /* Wv% */.
NUMERIC d (F8.0)              /* D */.
NUMERIC dprc (F8.3)           /* D% */.
NUMERIC ddiffprc (F8.3)       /* Ddiff% */.
NUMERIC doprc (F8.3)          /* Do% */.
NUMERIC dvprc (F8.3)          /* Dv% */.
NUMERIC dd (F8.0)             /* Dd */.
NUMERIC ddprc (F8.3)          /* Dd% */.
NUMERIC s (F8.0)              /* S */.
NUMERIC f (F8.0)              /* F */.
NUMERIC fprc (F8.3)           /* F% */.
NUMERIC m (F8.0)              /* M */.
NUMERIC mmin (F8.0)           /* M÷ */.
NUMERIC mplus (F8.0)          /* M+ */.
NUMERIC mclean (F8.0)         /* M++ */.
NUMERIC mnone (F8.0)          /* Mnone */.
NUMERIC mh (F8.0)             /* M.H */.
NUMERIC mhd (F8.0)            /* M.Hd */.
NUMERIC mnonh (F8.0)          /* M.NonH */.
NUMERIC fm (F8.0)             /* FM */.
NUMERIC mm (F8.0)             /* m */.
NUMERIC mdivfm (F8.1)         /* MdivFM */.
NUMERIC mdivfmm (F8.1)        /* MdivFMm */.
NUMERIC fc (F8.0)             /* FC */.
NUMERIC cf (F8.0)             /* CF */.
NUMERIC c (F8.0)              /* C */.
NUMERIC sumc (F8.1)           /* SumC */.
NUMERIC fcdivcfc (F8.1)       /* FCdivCFC */.
NUMERIC cachr (F8.0)          /* C' */.
NUMERIC cm (F8.0)             /* c */.
NUMERIC k (F8.0)              /* K */.
NUMERIC mdivsumc (F8.1)       /* MdivSumC */.
NUMERIC wdivm (F8.1)          /* WdivM */.
NUMERIC gd (F8.0)             /* Gd */.
NUMERIC md (F8.0)             /* Md */.
NUMERIC vg (F8.0)             /* Vg */.
NUMERIC minus (F8.0)          /* ÷ */.
NUMERIC absd (F8.0)           /* Absd */.
NUMERIC absdm (F8.0)          /* Absd÷ */.
NUMERIC amph (F8.0)           /* Amph */.
NUMERIC xfprc (F8.3)          /* XF% */.
NUMERIC dqplprc (F8.3)        /* DQ+% */.
NUMERIC dqvprc (F8.3)         /* DQv% */.
NUMERIC fplprc (F8.3)         /* F+% */.
NUMERIC xfplprc (F8.3)        /* XF+% */.
NUMERIC fminprc (F8.3)        /* F–% */.
NUMERIC h (F8.0)              /* H */.
NUMERIC hd (F8.0)             /* Hd */.
NUMERIC hpar (F8.0)           /* (H) */.
NUMERIC hdpar (F8.0)          /* (Hd) */.
NUMERIC hsum (F8.0)           /* H-sum */.
NUMERIC hdsum (F8.0)          /* Hd-sum */.
NUMERIC hdivnonh (F8.1)       /* HdivNonH */.
NUMERIC a (F8.0)              /* A */.
NUMERIC ad (F8.0)             /* Ad */.
NUMERIC apar (F8.0)           /* (A) */.
NUMERIC adpar (F8.0)          /* (Ad) */.
NUMERIC aprc (F8.3)           /* A% */.
NUMERIC hadivhdad (F8.1)      /* HAdivHdAd */.
NUMERIC at (F8.0)             /* At */.
NUMERIC bl (F8.0)             /* Bl */.
NUMERIC sex (F8.0)            /* Sex */.
NUMERIC fd (F8.0)             /* Fd */.
NUMERIC obj (F8.0)            /* Obj */.
NUMERIC nat (F8.0)            /* Nat */.
NUMERIC natprc (F8.3)         /* Nat% */.
NUMERIC scifi (F8.0)          /* SciFi */.
NUMERIC rel (F8.0)            /* Rel */.
NUMERIC id (F8.0)             /* Id */.
NUMERIC p (F8.0)              /* P */.
NUMERIC ag (F8.0)             /* Ag */.
NUMERIC agc (F8.0)            /* AgC */.
NUMERIC agpot (F8.0)          /* AgPot */.
NUMERIC agpast (F8.0)         /* AgPast */.
NUMERIC agprc (F8.3)          /* Ag% */.
NUMERIC dys (F8.0)            /* Dys */.
NUMERIC cop (F8.0)            /* Cop */.
NUMERIC per (F8.0)            /* Per */.
NUMERIC dv (F8.0)             /* Dv */.
NUMERIC fab (F8.0)            /* Fab */.
NUMERIC dr (F8.0)             /* Dr */.
NUMERIC incom (F8.0)          /* Incom */.
NUMERIC fabcom (F8.0)         /* Fabcom */.
NUMERIC contam (F8.0)         /* Contam */.
NUMERIC alog (F8.0)           /* Alog */.
NUMERIC sprc (F8.3)           /* S% */.
NUMERIC smin (F8.0)           /* S- */.
NUMERIC ddsprc (F8.3)         /* Dd+S% */.
NUMERIC lambda (F8.2)         /* Lambda */.
NUMERIC cdiff (F8.0)          /* cdiff */.
NUMERIC cvg (F8.0)            /* cvg */.
NUMERIC ea (F8.1)             /* EA */.
NUMERIC ebper (F8.1)          /* EBPer */.
NUMERIC ebstylei (F8.0)       /* EBStyleI */.
NUMERIC copingstylei (F8.0)   /* CopingStyleI */.
NUMERIC pprc (F8.3)           /* P% */.
NUMERIC mor (F8.0)            /* MOR */.
NUMERIC lv2 (F8.0)            /* Lv2 */.
NUMERIC wad (F8.0)            /* WAD */.
NUMERIC wbd (F8.0)            /* WBD */.
NUMERIC cdsum (F8.0)          /* CDsum */.
NUMERIC cdsum6 (F8.0)         /* CDsum6 */.
NUMERIC trauma (F8.3)         /* Trauma% */.

* The number of blends.
NUMERIC blends (F8.0).

END FILE.
END INPUT PROGRAM.

SAVE OUTFILE='ZER22Template.sav'.
