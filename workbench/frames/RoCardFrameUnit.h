#pragma once

#include "core/rodefs/RoDefs.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "workbench/frames/RoCardFrameDataSource.h"
#include "workbench/frames/StringGrid.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>

#include <memory>

class QPainter;
class QPlainTextEdit;
class TCardNavigator;
class TCustomScoringFrame;
class TTranslator;

namespace Ui {
class TRoCardFrame;
}

// The page on which the user records and scores the responses to one card at a time:
// the card navigator, the card's reaction time, a grid with one row per response, the
// free-phase and inquiry texts of the current response, its kind and rotation, and a
// note field. The frame owns no protocol data: it asks its data source for everything
// it shows and reports every change the user makes to it.
//
// Grid rows count from 1 (row 0 holds the titles): row n is response n of the card.
// Columns: 0 the response number, 1 the marker of its kind (the proper number for a
// proper response), 2 the rotation mark, 3 and up one category line of its scoring.
// A card without responses shows one empty row: it is a Versagen card.
class TRoCardFrame : public QFrame
{
    Q_OBJECT

public:
    explicit TRoCardFrame(QWidget *parent = nullptr);
    ~TRoCardFrame() override;

    TRoCardFrameDataSource *DataSource() const { return FDataSource; }
    void SetDataSource(TRoCardFrameDataSource *dataSource) { FDataSource = dataSource; }

    // --- operations of the main window -----------------------------------------------
    // Rebuilds the grid, the boxes and the entry state for the current card.
    void RefreshCard();
    // Makes response n (1-based) current; outside 1 .. ResponseCount it raises
    // "Response number out of range (%d)".
    void SetCurrentResponse(int n);
    // The next or previous response, passing on to the next or previous card (X to I,
    // I to X) at the ends; a card without responses is passed with none selected.
    void NextResponse();
    void PriorResponse();
    void NextCard();
    void PriorCard();

    TCardPanelState State() const { return FState; }
    void SetState(TCardPanelState value);

    // Starts a note line for the current response, or for the card.
    void AddResponseNote();
    void AddCardNote();
    // Inserts the text, put into the format ("[-%s]", "(%s)", "[?]"), at the cursor of
    // the focused free or inquiry memo: as a sentence of its own where one starts,
    // else in lower case.
    void InsertFormattedText(const QString &text, const QString &format);
    // The same into the given memo, the free or inquiry memo that had the focus when a
    // command began: after a dialog the window may not be active again yet, and no
    // memo has the focus then. Nothing for another control or none.
    void InsertFormattedText(QPlainTextEdit *memo, const QString &text, const QString &format);
    // The free or inquiry memo that has the focus in its window, or none.
    QPlainTextEdit *FocusedTextMemo() const;
    // The column titles in the language of the Rorschach texts.
    void TranslateColumnTitles();

    // The hosted scoring frame; none here.
    virtual TCustomScoringFrame *GetScoringFrame() const;
    TCards CurrentCard() const;
    void SetCurrentCard(TCards card);

    // --- state --------------------------------------------------------------------------
    // The current response (1-based); 0 on a Versagen card or without a data source.
    int CurrentResponseNo() const;
    // 0 on a Versagen card, else the grid's data rows.
    int ResponseCount() const;
    bool IsVersagen() const;
    int ProperCount() const { return FProperCount; }
    // The current row's category cells, each line ended by CR LF, without blanks.
    QString CurrentScoringText() const;
    bool Updating() const { return FUpdating; }

    void EnableResponseEntry(bool additional);
    void DisableResponseEntry();
    // Focuses the entry control of the state: the response memo last used (the inquiry
    // memo for an additional response), the grid, or the note memo.
    void FocusEntry();
    // Focuses the control when it and the frame can take the focus; whether it could.
    bool TryFocus(QWidget *control);
    void UpdateActions();

    QColor IncompleteColor() const { return FIncompleteColor; }
    void SetIncompleteColor(const QColor &color) { FIncompleteColor = color; }
    QColor CommentColor() const { return FCommentColor; }
    void SetCommentColor(const QColor &color) { FCommentColor = color; }
    QColor AdditionalColor() const { return FAdditionalColor; }
    void SetAdditionalColor(const QColor &color) { FAdditionalColor = color; }
    QColor WithdrawnColor() const { return FWithdrawnColor; }
    void SetWithdrawnColor(const QColor &color) { FWithdrawnColor = color; }

    TCardNavigator *CardNavigator() const;
    TStringGrid *DataGrid() const;
    QPlainTextEdit *FreeMemo() const;
    QPlainTextEdit *InquiryMemo() const;
    QPlainTextEdit *NoteMemo() const;
    TTranslator *Translator() const { return FTranslator; }

protected:
    // Kind "F" (fixed width), "P" (a share of the grid's width) or "R" (the rest) for the
    // next column, which shows one line of the category's scoring and takes its title.
    void AddColumn(const TCategoryDefinition &def, QChar kind);
    // Where a subclass puts its scoring frame: below the grid.
    void AddScoringFrame(TCustomScoringFrame *scoringFrame);
    // The scoring frame's OnChange: the current row takes the new scoring, which is
    // reported.
    void ScoringChanged();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // How a column's width follows the grid's width; Name is the key of its title.
    struct TColumnSpec
    {
        QChar Kind;
        int Value = 0;
        bool Needed = false;
        QString Name;
    };

    void AddSpec(QChar kind, int value, bool needed, const QString &name);
    void CardChange();
    // The reaction-time item of the card.
    void ShowCardRT();
    void FillRow(int row);
    void SetRowScoring(const QString &text);
    QString ScoringTextFor(const QString &stored, TResponseType type) const;
    TResponseType ResponseTypeOf(int row) const;
    // The kind of the response with this 1-based number; the neutral kind without a
    // data source.
    TResponseKind ReadResponseKind(int responseNo) const;
    bool IsCellComplete(int col, int row) const;
    void DrawCell(QPainter &painter, int col, int row, const QRect &rect, const TGridDrawState &state);
    void AdjustGridWidth();
    void SizeColumns();
    void PlaceSplitter();
    void SetMemoEnabled(QPlainTextEdit *memo, bool enabled);
    void EnableEntryBoxes(bool enabled);
    void ShowPanel(QWidget *panel);

    void ReactionTimeClick();
    void ResponseTypeClick();
    void RotationClick();
    void RotateActionExecute();
    void GridClick();
    void ResponseMemoChange();
    void FocusResponseMemo();
    void NormaliseMemo(QPlainTextEdit *memo);
    void AddNote(const QString &header);
    QString CardNumeral() const;

    std::unique_ptr<Ui::TRoCardFrame> FUi;
    TTranslator *FTranslator;
    TRoCardFrameDataSource *FDataSource = nullptr;
    QList<TColumnSpec> FColumnSpecs;
    // The free or inquiry memo that had the focus last.
    QWidget *FLastResponseMemo = nullptr;
    TCardPanelState FState = cpsNote;
    int FProperCount = 0;
    bool FUpdating = false;
    bool FDestroying = false;
    QColor FIncompleteColor = Qt::red;
    QColor FCommentColor = QColor(0xA6, 0xCA, 0xF0);
    QColor FAdditionalColor = QColor(0xA6, 0xCA, 0xF0);
    QColor FWithdrawnColor = QColor(0xA6, 0xCA, 0xF0);
};
