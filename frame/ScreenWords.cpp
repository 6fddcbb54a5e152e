/*
 * Keeps both languages' line sets as constants and one process-wide choice of language. Words()
 * resolves the choice on every call, so a change through WriteScreensIn shows on the next lookup
 * without callers holding anything. WordsIn gives either set whatever the current choice is.
 */
#include "frame/ScreenWords.h"

namespace {

// The read-out's gaps are two ideographic spaces each, as the Japanese screens have always shown.
constexpr ScreenWords Japanese{
    "左右で人数選択、ジャンプボタンでゲーム開始！",
    "同じキャラクターは使えません",
    "２人以上必要です",
    "ジャンプボタンでゲームスタート！",
    "左右でキャラ選択",
    "ボタン%d",
    "設定なし",
    "ボタン%d",
    "ジャンプボタンで変更、スペシャルボタンで決定！",
    "キーボードのジャンプボタンでキーボードのコンフィグへ",
    "TotalDistance:%d　　ClearFloar:%d　　ScrollSpeed:%.1lf",
    "左右でえらんでジャンプで決定、スペシャルでタイトルへ",
    "3P・4Pのキーは3・4でジャンプだけ。パッドか「ボタンせってい」で変えられます",
    "P・スタートボタンでオプション",
    {"つづける", "やりなおす", "オプション", "タイトルへ"},
    "左右でえらんでジャンプで決定、Pでつづける",
    "オプション",
    {"BGMの音量", "効果音の音量", "フルスクリーン", "ウィンドウの大きさ", "言語 / Language"},
    "オン",
    "オフ",
    "上下でえらんで左右で変更、スペシャルでもどる",
    {"スコアを保存できませんでした", "チャレンジのクリアを保存できませんでした",
     "設定を保存できませんでした（ゲームを閉じるまでは今の設定です）", "保存フォルダーを作れないため、スコアは保存されません"},
    "%s は読み取り専用なので、そのままにしました",
    "%s は読めるファイルではないので、そのままにしました",
    "%s（%s）",
};

// Fields are matched by position only, so a line moved out of place here lands in another field
// with no compile error, and a format there may then get the wrong arguments.
constexpr ScreenWords English{
    "Left/Right to pick players, Jump to start!",
    "Everyone needs a different character!",
    "You need at least 2 players!",
    "Press Jump to start!",
    "Left/Right to pick a character",
    "Button %d",
    "Not set",
    "Key %d",
    "Press Jump to change, Special when done!",
    "Press Jump on the keyboard to set up keys",
    "Distance: %d    Floor: %d    Speed: %.1lf",
    "Left/Right to turn the cards, Jump to choose, Special: title",
    "Players 3 and 4 only jump on the keyboard (3, 4): use pads or Controls",
    "P or Start: options",
    {"Continue", "Retry", "Options", "Title"},
    "Left/Right to choose, Jump to select, P to continue",
    "Options",
    {"Music volume", "Effects volume", "Full screen", "Window scale", "Language"},
    "On",
    "Off",
    "Up/Down to choose, Left/Right to change, Special to go back",
    {"Your score could not be saved", "Your challenge clear could not be saved",
     "Settings could not be saved (they last until the game closes)", "No save folder: scores will not be kept"},
    "%s is read-only, so it was left as it is",
    "%s is not a file the game can read, so it was left as it is",
    "%s (%s)",
};

// Japanese until WriteScreensIn is first called; as a plain global, a change is seen by every
// screen from its next Words() call.
GameLanguage Current = GameLanguage::Japanese;

}  // namespace

void WriteScreensIn(GameLanguage language) { Current = language; }

// Any value other than English gives the Japanese set.
const ScreenWords& WordsIn(GameLanguage language) { return language == GameLanguage::English ? English : Japanese; }

const ScreenWords& Words() { return WordsIn(Current); }

GameLanguage ScreenLanguage() { return Current; }
