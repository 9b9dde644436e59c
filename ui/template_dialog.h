#pragma once

// "New from template...": a list of the templates, the words of the chosen
// one's parameters, and a preview drawn anew as they change. Answered
// through a seam that tests and the batch tool install, as the other dialogs
// are.

#include <QImage>
#include <QSize>

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TemplateKind {
    std::string name;      // as the batch tool names it: "apollonian"
    std::string synopsis;  // its parameters: "A B C [G]"
    std::string defaults;  // the words the dialog opens with: "-1 2 2 5"
};

struct TemplateChoice {
    std::string name;
    std::string words;
};

inline bool operator==(const TemplateChoice& a, const TemplateChoice& b) {
    return a.name == b.name && a.words == b.words;
}

// The preview of a choice at a size: the picture its scene makes, or the
// reason it makes none (Exception), which the dialog shows instead.
using TemplatePreview = std::function<QImage(const TemplateChoice& choice, QSize size)>;

class TemplateDialogSeam {
public:
    virtual ~TemplateDialogSeam() = default;
    // The template and its words; nothing when cancelled. OK is offered only
    // for words whose preview could be made.
    virtual std::optional<TemplateChoice> ChooseTemplate(const std::vector<TemplateKind>& kinds,
                                                         const TemplateChoice& initial,
                                                         const TemplatePreview& preview) = 0;
};

// nullptr restores the real dialog. The seam is not owned.
void InstallTemplateDialogSeam(TemplateDialogSeam* seam);
TemplateDialogSeam& CurrentTemplateDialogSeam();
