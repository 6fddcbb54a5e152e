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
};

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
};

GameLanguage Current = GameLanguage::Japanese;

}  // namespace

void WriteScreensIn(GameLanguage language) { Current = language; }

const ScreenWords& WordsIn(GameLanguage language) { return language == GameLanguage::English ? English : Japanese; }

const ScreenWords& Words() { return WordsIn(Current); }
