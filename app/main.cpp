#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("TUNEFOLIO");
    window.resize(690, 418);
    window.show();
    return application.exec();
}
