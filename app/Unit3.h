#pragma once

#include "ui/controls.h"
#include "ui/forms.h"

// The about box, created hidden at start-up and shown modally by "about".
class TFormAbout : public TForm {
public:
    explicit TFormAbout(TComponent* Owner);

    TLabel* Label1 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TButton* Button1 = nullptr;  // "OK"

    void Button1Click(TObject* Sender);

private:
    void BuildControls();
};

extern TFormAbout* FormAbout;
