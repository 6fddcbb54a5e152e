/*
 * Drives the two binding tables of the settings, pad buttons and keyboard keys, with one column
 * per player. A player's jump selects that player's column, each later fresh press fills its next
 * row, and the column is released once the rows are filled. Both updates return 0 to stay and -1
 * on special while idle. The pad update returns 1 on a keyboard jump, which asks for the key
 * table. One drawing routine serves both tables, styled by TableStyle.
 */
#include "scenes/ConfigScreens.h"

#include "frame/ScreenWords.h"
#include "input/InputState.h"
#include "kit/Kit.h"

namespace {

constexpr int32_t CapturablePadSlots = 8;  // the buttons; directions and buttons 9, 10 are not offered
constexpr int32_t ScanCodeCount = 256;
constexpr int32_t KeyboardRows = 7;
constexpr int32_t TableLeft = 140;
constexpr int32_t ColumnWidth = 107;
constexpr int32_t HeaderTop = 149;
constexpr int32_t RowTop = 199;
constexpr int32_t RowHeight = 25;

// A counter of 1 marks the first frame of a press, so a held button is stored once instead of
// filling several rows.
bool IsPressed(int32_t counter) { return counter == 1; }

bool PadSlotPressed(int32_t pad, int32_t slot) {
    return slot >= 0 && slot < PadSlotCount && IsPressed(InputState.PadHold[pad][slot]);
}

bool KeyPressed(int32_t scanCode) {
    return scanCode >= 0 && scanCode < ScanCodeCount && IsPressed(InputState.KeyHold[scanCode]);
}

void ReleaseColumn() {
    InputState.ConfigRow = 0;
    // A column of ConfigIdle means no column is being edited. The update code takes values from 0
    // to below ConfigIdle as a column.
    InputState.ConfigColumn = ConfigIdle;
}

// Capture runs before selection, so the press that selects a column is never stored as a binding.
void SelectColumn(bool (*jumpPressed)(int32_t player)) {
    // When several players press jump in the same frame, the lowest-numbered one gets the column,
    // since a column is only taken while still idle.
    for (int32_t p = 0; p < PlayerCount; ++p) {
        if (jumpPressed(p) && InputState.ConfigColumn == ConfigIdle) InputState.ConfigColumn = p;
    }
}

bool PadJumpPressed(int32_t p) { return PadSlotPressed(p, InputState.PadBinding[p][ActJump]); }
bool KeyJumpPressed(int32_t p) { return KeyPressed(InputState.KeyBinding[p][ActJump]); }

int32_t LeaveOnSpecial() { return AnyPlayerAction(ActSpecial) == 1 ? -1 : 0; }

int32_t ColumnLeft(int32_t k) { return TableLeft + ColumnWidth * k; }
int32_t RowY(int32_t r) { return RowTop + RowHeight * r; }

void DrawHeaderBox(int32_t k, int colour, int fill) {
    KitDrawBox(ColumnLeft(k), HeaderTop, ColumnLeft(k + 1), RowTop, colour, fill);
}

void DrawRowBox(int32_t k, int32_t r, int colour, int fill) {
    KitDrawBox(ColumnLeft(k), RowY(r), ColumnLeft(k + 1), RowY(r + 1), colour, fill);
}

void DimFrom(int32_t k) {
    // Columns at or past the number of attached joypads are drawn at grey 150. Callers set
    // brightness back to white after each pass.
    if (k >= InputState.JoypadCount) KitSetDrawBright(150, 150, 150);
}

struct TableStyle {
    int32_t Rows;
    bool DimUnattached;  // headers, outlines and texts of columns without a joypad
    bool KeyTexts;
    bool SecondHint;
};

void DrawCellText(const TableStyle& style, int32_t k, int32_t r) {
    // Text starts a fifth of a column in, e.g. column 1 at x = 1.2 * 107 + 140 = 268.
    const int x = static_cast<int>((k + 0.2) * ColumnWidth + TableLeft);
    const int y = 203 + RowHeight * r;
    const int black = KitGetColor(0, 0, 0);
    if (!style.KeyTexts) {
        // Pad slots are shown one-based, so slot 0 reads as button 1.
        KitDrawFormatString(x, y, black, Words().PadButton, InputState.PadBinding[k][r] + 1);
    } else if (InputState.KeyBinding[k][r] < 0) {
        KitDrawFormatString(x, y, black, "%s", Words().KeyUnbound);
    } else {
        KitDrawFormatString(x, y, black, Words().KeyButton, InputState.KeyBinding[k][r] + 1);
    }
}

void DrawConfigTable(const TableStyle& style) {
    // Only a column that names a player slot, not negative and below ConfigIdle, gets the
    // highlight.
    const bool editing = InputState.ConfigColumn < ConfigIdle && InputState.ConfigColumn >= 0;
    // First come translucent fills, with the selected header and cell painted over them in
    // highlight colours. Then come opaque grey outlines, and last the signs, cell texts and row
    // labels.
    KitSetBlendMode(1, 160);
    for (int32_t k = 0; k < PlayerCount; ++k) {
        if (style.DimUnattached) DimFrom(k);
        DrawHeaderBox(k, KitGetColor(222, 222, 255), 1);
    }
    KitSetDrawBright(255, 255, 255);
    if (editing) DrawHeaderBox(InputState.ConfigColumn, KitGetColor(255, 222, 222), 1);
    for (int32_t k = 0; k < PlayerCount; ++k) {
        // Cell fills are dimmed for unattached columns even on the keyboard table, whose style
        // leaves the rest undimmed.
        DimFrom(k);
        for (int32_t r = 0; r < style.Rows; ++r) DrawRowBox(k, r, KitGetColor(255, 255, 255), 1);
    }
    KitSetDrawBright(255, 255, 255);
    if (editing) DrawRowBox(InputState.ConfigColumn, InputState.ConfigRow, KitGetColor(255, 255, 180), 1);
    KitSetBlendMode(0, 0);

    for (int32_t k = 0; k < PlayerCount; ++k) {
        if (style.DimUnattached) DimFrom(k);
        DrawHeaderBox(k, KitGetColor(70, 70, 70), 0);
        for (int32_t r = 0; r < style.Rows; ++r) DrawRowBox(k, r, KitGetColor(70, 70, 70), 0);
    }
    KitSetDrawBright(255, 255, 255);
    for (int32_t k = 0; k < PlayerCount; ++k) {
        if (style.DimUnattached) DimFrom(k);
        KitDrawImageRotated(193 + ColumnWidth * k, 175, 0.4, 0.0, InputState.ConfigSignImages[k], 1, 0);
        for (int32_t r = 0; r < style.Rows; ++r) DrawCellText(style, k, r);
    }
    KitSetDrawBright(255, 255, 255);
    for (int32_t r = 0; r < style.Rows; ++r) {
        KitDrawImageRotated(80, 212 + RowHeight * r, 1.0, 0.0, InputState.ConfigItemImages[r], 1, 0);
    }
    // The hints show only while no column is selected.
    if (InputState.ConfigColumn == ConfigIdle) {
        const int white = KitGetColor(255, 255, 255);
        KitDrawFormatString(30, 420, white, "%s", Words().ConfigHint);
        if (style.SecondHint) {
            KitDrawFormatString(30, 450, white, "%s", Words().KeyboardConfigHint);
        }
    }
}

}  // namespace

int32_t PadConfigRows() { return InputState.ConfigRowCount; }
int32_t KeyConfigRows() { return InputState.ConfigRowCount + 4; }

void OpenConfigScreen(int32_t rows) {
    const int32_t column = InputState.ConfigColumn;
    const int32_t row = InputState.ConfigRow;
    if (column == ConfigIdle) return;
    // A stored column that is negative or beyond ConfigIdle, or a row outside `rows`, is released
    // on entering the screen. An idle state is left as it is.
    if (column < 0 || column > ConfigIdle || row < 0 || row >= rows) ReleaseColumn();
}

int32_t UpdatePadConfig() {
    // A column whose pad was unplugged mid-edit could never be filled: only that pad's presses
    // count. It is released with the rows it has so far.
    if (InputState.ConfigColumn < ConfigIdle && InputState.ConfigColumn >= InputState.JoypadCount)
        ReleaseColumn();
    const int32_t column = InputState.ConfigColumn;
    if (column >= 0 && column < ConfigIdle) {
        // Only the lowest freshly pressed slot counts in a frame, and any fresh press advances the
        // row.
        for (int32_t slot = 0; slot < CapturablePadSlots; ++slot) {
            if (!IsPressed(InputState.PadHold[column][slot])) continue;
            if (InputState.ConfigRow >= 0 && InputState.ConfigRow < PadConfigRows()) {
                InputState.PadBinding[column][InputState.ConfigRow] = slot;
            }
            ++InputState.ConfigRow;
            break;
        }
        if (InputState.ConfigRow == PadConfigRows()) ReleaseColumn();
    }
    SelectColumn(PadJumpPressed);
    // While a column is selected, neither a keyboard jump nor special leaves the screen.
    if (InputState.ConfigColumn < ConfigIdle) return 0;
    for (int32_t p = 0; p < PlayerCount; ++p) {
        // A keyboard jump by any player while idle returns 1, handing over to the key table.
        if (KeyJumpPressed(p)) return 1;
    }
    return LeaveOnSpecial();
}

int32_t UpdateKeyConfig() {
    const int32_t column = InputState.ConfigColumn;
    if (column >= 0 && column < ConfigIdle) {
        // Scan codes are tried from 0 up, so only the lowest freshly pressed key counts in a
        // frame.
        for (int32_t key = 0; key < ScanCodeCount; ++key) {
            if (!IsPressed(InputState.KeyHold[key])) continue;
            if (InputState.ConfigRow >= 0 && InputState.ConfigRow < KeyboardRows) {
                InputState.KeyBinding[column][InputState.ConfigRow] = key;
            }
            ++InputState.ConfigRow;
            break;
        }
        if (InputState.ConfigRow == KeyConfigRows()) ReleaseColumn();
    }
    SelectColumn(KeyJumpPressed);
    if (InputState.ConfigColumn < ConfigIdle) return 0;
    return LeaveOnSpecial();
}

// The pad table dims whole unattached columns, shows button numbers and shows both hints.
void DrawPadConfig() { DrawConfigTable({PadConfigRows(), true, false, true}); }

// The keyboard table shows key numbers or the unbound word and dims only the cell fills. It shows
// just the first hint.
void DrawKeyConfig() { DrawConfigTable({KeyConfigRows(), false, true, false}); }
