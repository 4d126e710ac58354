/*
 * Emits the accelerometer's current reading at every tick of a timer that runs between start and
 * stop, whether or not there is a sensor.
 */
#include "platform/camera/motion_source.h"

#include <QAccelerometer>

namespace pg {
namespace {

constexpr int kSampleIntervalMs = 100;
constexpr double kGravity = 9.80665;

}  // namespace

MotionSource::MotionSource(QObject* parent) : QObject(parent) {
    clock_.setInterval(kSampleIntervalMs);
    connect(&clock_, &QTimer::timeout, this, &MotionSource::sample);
    if (!QSensor::sensorsForType(QAccelerometer::sensorType).isEmpty()) accelerometer_ = new QAccelerometer(this);
}

void MotionSource::start() {
    if (accelerometer_) accelerometer_->start();
    clock_.start();
}

void MotionSource::stop() {
    clock_.stop();
    if (accelerometer_) accelerometer_->stop();
}

void MotionSource::sample() {
    // Without a reading a zero sample still goes out, so listeners keep the same rhythm. A reading
    // of 9.80665 on an axis is sent as 1.
    const QAccelerometerReading* reading = accelerometer_ ? accelerometer_->reading() : nullptr;
    if (reading)
        emit sampled({reading->x() / kGravity, reading->y() / kGravity, reading->z() / kGravity});
    else
        emit sampled({});
}

}  // namespace pg
