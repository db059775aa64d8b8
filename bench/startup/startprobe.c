// SPDX-License-Identifier: GPL-3.0-or-later
// startprobe: starts one program under X and reports, for that one start,
//   map_us    microseconds from exec until its window (title matching
//             TITLE_REGEX, extended, case-insensitive) is mapped
//   paint_us  ... until the window's first paint: the first DamageNotify
//             on it, so the program is watched from outside, as any client
//   cpu_us    user + system CPU time of the whole process (all threads)
//             at the moment the memory is read
//   rss_kib, hwm_kib, anon_kib   VmRSS, VmHWM and RssAnon at that moment,
//             SETTLE_MS after the map
// then kills the program and everything it started (its process group).
//
//   startprobe [-t TIMEOUT_S] [-s SETTLE_MS] TITLE_REGEX PROGRAM [ARGS...]
//
// One line "map_us=... paint_us=... cpu_us=... rss_kib=... hwm_kib=...
// anon_kib=... how=map|title" on stdout; exit 1 (and a reason on stderr)
// when no matching window was mapped and painted in time. Needs a display
// without a window manager (a manager would reparent the window and hide the
// maps from the root window) and the DAMAGE extension, as Xvfb has.
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <regex.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxWindows = 256 };

typedef struct {
    Window id;
    Damage damage;
    long long damaged_us; // first DamageNotify, 0 while none
    int mapped;           // mapped, but its title did not match (yet)
} Watched;

static Watched watched[kMaxWindows];
static int n_watched;

static long long now_us(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

// Windows may vanish between an event and the request about them.
static int ignore_errors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static Watched* find(Window w) {
    for (int i = 0; i < n_watched; ++i)
        if (watched[i].id == w) return &watched[i];
    return NULL;
}

static int title_matches(Display* d, Window w, const regex_t* re) {
    static const char* const names[] = {"_NET_WM_NAME", "WM_NAME"};
    for (int i = 0; i < 2; ++i) {
        XTextProperty p;
        if (!XGetTextProperty(d, w, &p, XInternAtom(d, names[i], False)) || !p.value) continue;
        const int hit = regexec(re, (const char*)p.value, 0, NULL, 0) == 0;
        XFree(p.value);
        if (hit) return 1;
    }
    return 0;
}

static long kib(pid_t pid, const char* key) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    long v = -1;
    const size_t n = strlen(key);
    while (fgets(line, sizeof line, f))
        if (strncmp(line, key, n) == 0 && line[n] == ':') {
            v = strtol(line + n + 1, NULL, 10);
            break;
        }
    fclose(f);
    return v;
}

static void stop(pid_t pid) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

static void usage(void) {
    fputs("usage: startprobe [-t TIMEOUT_S] [-s SETTLE_MS] TITLE_REGEX PROGRAM [ARGS...]\n",
          stderr);
    exit(2);
}

int main(int argc, char* argv[]) {
    int timeout_s = 20, settle_ms = 1000, o;
    while ((o = getopt(argc, argv, "+t:s:")) != -1) {
        if (o == 't')
            timeout_s = atoi(optarg);
        else if (o == 's')
            settle_ms = atoi(optarg);
        else
            usage();
    }
    if (argc - optind < 2) usage();
    regex_t re;
    if (regcomp(&re, argv[optind], REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0) {
        fprintf(stderr, "startprobe: bad title pattern '%s'\n", argv[optind]);
        return 2;
    }

    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fputs("startprobe: no X display\n", stderr);
        return 2;
    }
    int damage_event, damage_error;
    if (!XDamageQueryExtension(d, &damage_event, &damage_error)) {
        fputs("startprobe: the X server has no DAMAGE extension\n", stderr);
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);
    const int fd = ConnectionNumber(d);
    fcntl(fd, F_SETFD, FD_CLOEXEC);

    const long long t0 = now_us();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("startprobe: fork");
        return 2;
    }
    if (pid == 0) {
        setpgid(0, 0); // so that stop() reaches whatever the program starts
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[optind + 1], &argv[optind + 1]);
        _exit(127);
    }
    setpgid(pid, pid);

    Window target = None;
    long long map_us = 0, paint_us = 0;
    const char* how = "map";
    const long long deadline = t0 + (long long)timeout_s * 1000000;
    while (!paint_us) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            const long long t = now_us();
            if (e.type == CreateNotify && e.xcreatewindow.parent == root &&
                n_watched < kMaxWindows) {
                // Watched from its creation, so no paint can come before it.
                Watched* w = &watched[n_watched++];
                w->id = e.xcreatewindow.window;
                w->damage = XDamageCreate(d, w->id, XDamageReportNonEmpty);
                w->damaged_us = 0;
                w->mapped = 0;
                XFlush(d);
            } else if (e.type == damage_event + XDamageNotify) {
                Watched* w = find(((XDamageNotifyEvent*)&e)->drawable);
                if (w && !w->damaged_us) w->damaged_us = t;
            } else if (e.type == MapNotify && e.xmap.event == root && target == None) {
                Watched* w = find(e.xmap.window);
                if (title_matches(d, e.xmap.window, &re)) {
                    target = e.xmap.window;
                    map_us = t - t0;
                } else if (w) {
                    // The title may come after the map.
                    w->mapped = 1;
                    XSelectInput(d, w->id, PropertyChangeMask);
                }
            } else if (e.type == PropertyNotify && target == None) {
                Watched* w = find(e.xproperty.window);
                if (w && w->mapped && title_matches(d, w->id, &re)) {
                    target = w->id;
                    map_us = t - t0;
                    how = "title";
                }
            }
        }
        if (target != None) {
            const Watched* w = find(target);
            if (w && w->damaged_us) {
                paint_us = w->damaged_us - t0;
                break;
            }
        }
        const long long t = now_us();
        if (t > deadline) {
            fprintf(stderr, "startprobe: no %s window of '%s' in %d s\n",
                    target == None ? "matching" : "painted", argv[optind + 1], timeout_s);
            stop(pid);
            return 1;
        }
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            fprintf(stderr, "startprobe: '%s' ended before its window was painted\n",
                    argv[optind + 1]);
            return 1;
        }
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, 50);
    }
    // A paint before the map (not visible) would have been reported at the
    // map; it counts from there.
    if (paint_us < map_us) paint_us = map_us;

    const long long until = t0 + map_us + (long long)settle_ms * 1000;
    for (long long t = now_us(); t < until; t = now_us()) {
        const long long rest = until - t;
        struct timespec s = {rest / 1000000, (rest % 1000000) * 1000};
        nanosleep(&s, NULL);
    }
    clockid_t clock;
    struct timespec cpu = {0, 0};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &cpu) != 0)
        fprintf(stderr, "startprobe: cannot read the CPU time of %d\n", (int)pid);
    const long rss = kib(pid, "VmRSS"), hwm = kib(pid, "VmHWM"), anon = kib(pid, "RssAnon");
    stop(pid);
    printf("map_us=%lld paint_us=%lld cpu_us=%lld rss_kib=%ld hwm_kib=%ld anon_kib=%ld how=%s\n",
           map_us, paint_us, (long long)cpu.tv_sec * 1000000 + cpu.tv_nsec / 1000, rss, hwm, anon,
           how);
    XCloseDisplay(d);
    regfree(&re);
    return 0;
}
