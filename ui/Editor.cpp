#include "Application.h"
#include "LevelFile.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    PrepareLevelData();
    Application app(argc, argv);
    Guard([] {
        Application::CreateForms();
        Form1->show();
    });
    Guard([&] { app.exec(); });
    return 0;
}
