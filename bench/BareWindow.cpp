// The least that a Qt application with a window of Quorvel's size can be: the peer for the time to start.

#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QLabel window("A bare window");
    QRect frame(0, 0, 1240, 860);
    frame.moveCenter(window.screen()->geometry().center());
    window.setGeometry(frame);
    window.show();
    return QApplication::exec();
}
