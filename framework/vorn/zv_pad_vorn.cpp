// The pad ports' device side: Linux joystick devices read without blocking.
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "framework/zv_pad.h"

static_assert(sizeof(js_event) == sizeof(ZvPadJsEvent), "the port's event buffer holds one driver event");

int _zvPadOpenDevice(int port, int* axisCount, int* buttonCount) {
    char path[32];
    snprintf(path, sizeof path, "/dev/input/js%d", port);
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // Each request answers one byte; without an answer the preset count stays.
    unsigned char axes = static_cast<unsigned char>(*axisCount);
    unsigned char buttons = static_cast<unsigned char>(*buttonCount);
    ioctl(fd, JSIOCGAXES, &axes);
    ioctl(fd, JSIOCGBUTTONS, &buttons);
    *axisCount = axes;
    *buttonCount = buttons;
    return fd;
}

void _zvPadSetNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

void _zvPadCloseDevice(int fd) { close(fd); }

void ZvPadPort::_readEvents() {
    while (read(device, &event, sizeof event) == ssize_t(sizeof event)) {
        switch (event.type & ~JS_EVENT_INIT) {
        case JS_EVENT_BUTTON: {
            const uint32_t bit = 1u << (event.number % 32);
            rawButtons = event.value ? rawButtons | bit : rawButtons & ~bit;
            break;
        }
        case JS_EVENT_AXIS:
            // The raw table has 16 axes; higher numbers have nowhere to go.
            if (event.number < ZV_JS_MAX_AXES) rawAxes[event.number] = float(event.value);
            break;
        default:
            break;
        }
    }
}
