#pragma once

#include <QTimer>

class QAccelerometer;

namespace pg {

// In multiples of the earth's gravity.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
};

// Ten samples a second from the accelerometer. A computer that has none is taken to stand still.
class MotionSource : public QObject {
    Q_OBJECT
public:
    explicit MotionSource(QObject* parent = nullptr);

    void start();
    void stop();

signals:
    void sampled(pg::Acceleration acceleration);

private:
    void sample();

    QAccelerometer* accelerometer_ = nullptr;
    QTimer clock_;
};

}  // namespace pg
