#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace quorvel {

struct HighlighterInk {
    const char* name;
    const char* hex;

    static const std::array<HighlighterInk, 16> all;
};

/// Offers a word the highlighter inks, or its automatic colour.
class InkChart : public QWidget {
public:
    /// Colours are hexadecimal texts.
    struct Word {
        QString current;
        QString automatic;
        bool isCustom = false;
    };
    /// Given none for the automatic colour.
    using Pick = std::function<void(const std::optional<QString>& hex)>;

    InkChart(const Word& word, const Pick& pick, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quorvel
