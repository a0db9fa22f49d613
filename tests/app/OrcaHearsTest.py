#!/usr/bin/python3
"""What the real screen reader Orca says of the real program, walked with real keys.

Run as: OrcaHearsTest.py PROGRAM

Orca, speech-dispatcher with espeak-ng (its sound sent to ALSA's null device),
a window manager and the program run on a private X screen (on-xvfb.sh) and a
private session bus (dbus-run-session), which starts the accessibility bus.
Orca's words are read from its debug log's "SPEECH OUTPUT" lines, once Orca
has stopped: the log is written through a buffer. Each step's words are
those said between its key and the next step's.

Orca will not start while another Orca of the same user runs: run as root,
as CI is, the reader's session runs as the unprivileged user nobody, one run
at a time on the machine; run as a user whose own Orca runs, the test is
skipped.
"""

import datetime
import fcntl
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77  # ctest's SKIP_RETURN_CODE
PAUSE = 0.5  # seconds for Orca to speak after a key, at the least
BOX_PAUSE = 1.5  # for a box, whose words Orca gathers from all of it
QUIET = 0.6  # seconds in which the reader's session does nothing: done
CAPTIONS = ["Минимальная яркость, %", "Средняя яркость, %", "Максимальная яркость, %"]
ZERO = "Яркость равна нулю"
SAVE_BUTTON = "Сохранить BIN файл"


SCREEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "on-xvfb.sh")


def reader_session(script, screen, program, work, user_id):
    """Re-runs `script`, this one, in the reader's session: its screen, its
    bus, its user."""
    command = [
        "env", "-u", "AT_SPI_BUS_ADDRESS", "-u", "DBUS_SESSION_BUS_ADDRESS",
        f"HOME={work}", f"XDG_RUNTIME_DIR={work}/run", "LANG=C.UTF-8", "LANGUAGE=",
        screen, "dbus-run-session", "--", sys.executable, script, "--inner", program, work,
    ]
    if user_id is not None:
        command = ["setpriv", f"--reuid={user_id}", f"--regid={user_id}", "--clear-groups"] + command
    return subprocess.call(command)


def outer(program):
    user_id = None
    if os.geteuid() == 0:
        user_id = pwd.getpwnam("nobody").pw_uid
        # Held while the run lasts: another run's Orca, as the same user,
        # would stop this one's from starting (Orca looks for others with
        # pgrep, which sees those of a Debian root's PID namespace too:
        # scripts/test-on-debian.sh gives its root this same lock).
        lock = open(os.path.join(tempfile.gettempdir(), "orca-hears-test.lock"), "w")
        fcntl.flock(lock, fcntl.LOCK_EX)
    elif subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                        stdout=subprocess.DEVNULL).returncode == 0:
        print("skipped: another Orca of this user runs, and Orca runs once a user")
        return SKIPPED
    work = tempfile.mkdtemp(prefix="orca-hears-")
    try:
        os.mkdir(os.path.join(work, "run"), 0o700)
        script, screen, program = os.path.abspath(__file__), SCREEN, os.path.abspath(program)
        if user_id is not None:
            for folder in [work, os.path.join(work, "run")]:
                os.chown(folder, user_id, user_id)
            # The checkout may lie in a folder of root's alone: the reader's
            # user runs copies of the scripts and the program from its own.
            script = shutil.copy(script, os.path.join(work, "OrcaHearsTest.py"))
            screen = shutil.copy(screen, os.path.join(work, "on-xvfb.sh"))
            program = shutil.copy(program, os.path.join(work, os.path.basename(program)))
            for copy in [script, screen, program]:
                os.chmod(copy, 0o755)
        return reader_session(script, screen, program, work, user_id)
    finally:
        shutil.rmtree(work, ignore_errors=True)


class Session:
    """The processes of the reader's session, each stopped at the end."""

    def __init__(self, work):
        self.work = work
        self.processes = []
        self.environment = dict(os.environ, XDG_CONFIG_HOME=f"{work}/config",
                                XDG_DATA_HOME=f"{work}/data", XDG_CACHE_HOME=f"{work}/cache",
                                SPEECHD_ADDRESS=f"unix_socket:{work}/run/speechd.sock")

    def start(self, name, command, **extra):
        log = open(os.path.join(self.work, name + ".log"), "wb")
        process = subprocess.Popen(command, cwd=self.work, stdout=log, stderr=subprocess.STDOUT,
                                   env=dict(self.environment, **extra))
        self.processes.append(process)
        return process

    def stop(self, process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def stop_all(self):
        for process in reversed(self.processes):
            self.stop(process)


def write_configuration(work):
    for folder in ["config/speech-dispatcher/modules", "data", "cache", "orca"]:
        os.makedirs(os.path.join(work, folder), mode=0o700, exist_ok=True)
    speechd = os.path.join(work, "config/speech-dispatcher")
    with open(os.path.join(speechd, "speechd.conf"), "w") as conf:
        # Started here, never by Orca: one that Orca spawned would outlive it.
        conf.write('DisableAutoSpawn\nAudioOutputMethod "alsa"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                   'DefaultModule espeak-ng\n')
    shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf", os.path.join(speechd, "modules"))
    # Without a sound device Orca's speech stalls; ALSA's null device takes it.
    with open(os.path.join(work, ".asoundrc"), "w") as alsa:
        alsa.write("pcm.!default { type null }\n")


# A start-up waited for, not timed: Orca, a Python program of many modules,
# took over 20 s to come on the bus beside the sanitized build's tests.
def wait_for(condition, timeout=90):
    """Polls `condition` until it holds. A question over AT-SPI that the
    program does not answer within AT-SPI's own timeout (under a second) is
    asked again: a program busy making a box, on a loaded machine or under
    qemu-user, answers late."""
    from gi.repository import GLib
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            result = condition()
        except GLib.GError:
            result = None
        if result:
            return result
        time.sleep(0.2)
    return None


def accessible_tree(root):
    yield root
    for index in range(root.childCount):
        child = root.getChildAtIndex(index)
        if child is not None:
            yield from accessible_tree(child)


def find_accessible(application_name, role, name):
    """The object of `role`, a role's name in pyatspi ("ROLE_PUSH_BUTTON"),
    and `name`: matched by the role itself, since AT-SPI's names of roles
    change between releases ("push button" is "button" in later ones)."""
    import pyatspi
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == application_name:
            for accessible in accessible_tree(application):
                if accessible.getRole() == getattr(pyatspi, role) and accessible.name == name:
                    return accessible
    return None


def box_role():
    """The role of the program's box on screen, if one is."""
    import pyatspi
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == "Project_Tormik":
            for index in range(application.childCount):
                window = application.getChildAtIndex(index)
                kinds = {pyatspi.ROLE_DIALOG: "dialog", pyatspi.ROLE_ALERT: "alert"}
                if window is not None and window.getRole() in kinds \
                        and window.getState().contains(pyatspi.STATE_SHOWING):
                    return kinds[window.getRole()]
    return None


def orca_on_bus():
    import pyatspi
    return any(application is not None and application.name == "orca"
               for application in pyatspi.Registry.getDesktop(0))


def now():
    return datetime.datetime.now().strftime("%H:%M:%S.%f")


def process_states():
    """Each process's parent, state and processor time in clock ticks."""
    states = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:  # ended meanwhile
            continue
        states[int(entry)] = (int(fields[1]), fields[0], int(fields[11]) + int(fields[12]))
    return states


def session_work():
    """The reader's session, all that the screen's runner started but this
    script itself (the X server, Orca, the program, the speech server, the
    buses, the registry): the processor time each used, and whether any
    waits for a processor to run on. The X server counts too: on a loaded
    machine a key can wait in it while everything after it sleeps."""
    states = process_states()
    bus_runner = os.getppid()
    runner = states[bus_runner][0] if bus_runner in states else bus_runner
    used, waiting = {}, False

    def in_session(pid):
        while pid > 1 and pid in states:
            pid = states[pid][0]
            if pid == runner:
                return True
        return False

    for pid, (_, state, ticks) in states.items():
        if pid != os.getpid() and in_session(pid):
            used[pid] = ticks
            waiting = waiting or state == "R"
    return used, waiting


def wait_until_quiet(timeout=10):
    """Waits until the reader's session has done nothing for a while: Orca
    has said all it had to say. On a loaded machine a process that waits
    for a processor uses none, so that one is not quiet either, and the
    buses between the program and Orca count as much as those two."""
    deadline = time.monotonic() + timeout
    last = None
    quiet_since = time.monotonic()
    while time.monotonic() < deadline:
        used, waiting = session_work()
        if used != last or waiting:
            last, quiet_since = used, time.monotonic()
        elif time.monotonic() - quiet_since >= QUIET:
            return
        time.sleep(0.1)


class Walk:
    """The steps, each with the time it began."""

    def __init__(self):
        self.steps = []

    def step(self, name, *action, until=None, pause=PAUSE):
        """Runs `action`, waits for the program to show its effect where
        `until` tells it, then gives Orca the time to speak."""
        self.steps.append((name, now()))
        subprocess.run(action, check=True)
        if until and not wait_for(until):
            raise RuntimeError(f"{name}: the program did not show it")
        time.sleep(pause)
        wait_until_quiet()

    def key(self, name, key, until=None, pause=PAUSE):
        self.step(name, "xdotool", "key", "--clearmodifiers", key, until=until, pause=pause)


def seconds(clock, since):
    """A time of day as seconds since `since`, across midnight."""
    hours, minutes, rest = clock.split(":")
    value = int(hours) * 3600 + int(minutes) * 60 + float(rest)
    return value + 86400 if value < since - 43200 else value


def spoken_by_step(log_text, steps):
    """Orca's words, each line under the step during which it was said."""
    lines = re.findall(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)' ?\{", log_text, re.MULTILINE)
    start = seconds(steps[0][1], 0)
    begins = [seconds(clock, start) for _, clock in steps]
    heard = {name: [] for name, _ in steps}
    for clock, words in lines:
        at = seconds(clock, start)
        for (name, _), begin, end in zip(steps, begins, begins[1:] + [float("inf")]):
            if begin <= at < end:
                heard[name].append(words.strip())
    return heard


def walk_window(session, program, work):
    orca = session.start("orca", ["orca", "--debug", f"--debug-file={work}/orca-debug.txt",
                                  "-u", f"{work}/orca"])
    if not wait_for(orca_on_bus):
        with open(f"{work}/orca.log", errors="replace") as log:
            said = log.read()[-2000:]
        state = "running" if orca.poll() is None else f"ended with {orca.returncode}"
        raise RuntimeError(f"Orca did not come on the accessibility bus ({state}); its output:\n{said}")
    time.sleep(PAUSE)  # its listeners, registered after it is on the bus
    wait_until_quiet()
    walk = Walk()
    walk.steps.append(("window", now()))
    session.start("program", [program], QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if not wait_for(lambda: find_accessible("Project_Tormik", "ROLE_SPIN_BUTTON", CAPTIONS[2])):
        raise RuntimeError("no field on the accessibility bus")
    time.sleep(2 * PAUSE)
    wait_until_quiet()
    walk.key("tab to the second field", "Tab")
    walk.key("up", "Up")
    walk.key("up again", "Up")
    walk.key("down", "Down")
    walk.key("backspace", "BackSpace")
    arrow = find_accessible("Project_Tormik", "ROLE_PUSH_BUTTON", CAPTIONS[1] + ": больше")
    if arrow is None:
        raise RuntimeError("no up arrow of the second field on the accessibility bus")
    extents = arrow.queryComponent().getExtents(0)  # screen coordinates
    walk.step("the up arrow clicked", "xdotool", "mousemove", "--sync",
              str(extents.x + extents.width // 2), str(extents.y + extents.height // 2), "click", "1")
    walk.key("tab to the third field", "Tab")
    walk.key("back to the second field", "shift+Tab")
    walk.key("typed 7", "7")
    walk.key("tab to the third field again", "Tab")
    walk.key("tab to the button", "Tab")
    walk.key("save", "space", until=lambda: box_role() == "dialog", pause=BOX_PAUSE)
    walk.key("completion box closed", "Return", until=lambda: box_role() is None)
    walk.key("back to the third field", "shift+Tab")
    with open(os.path.join(work, "abc"), "w") as text:
        text.write("abc")
    session.start("clipboard", ["xclip", "-selection", "clipboard", "-quiet", os.path.join(work, "abc")])
    time.sleep(0.5)
    walk.key("paste of abc", "ctrl+v", until=lambda: box_role() == "alert", pause=BOX_PAUSE)
    walk.key("error box closed", "Return", until=lambda: box_role() is None)
    return walk.steps


def focused(caption, value):
    """A field heard as it gets the focus: its name first, then its value and
    its role, in the order of Orca's release (43: the value first; 48: the
    role)."""
    return (f"{caption} {value} spin button", f"{caption} spin button {value}")


def expectations():
    """What must and must not be said at each step, as (step, words, said);
    words given as a tuple are said when any of them is."""
    return [
        ("window", CAPTIONS[0], True), ("window", "spin button", True), ("window", ZERO, True),
        ("tab to the second field", focused(CAPTIONS[1], 0), True),
        ("tab to the second field", ZERO, True),
        ("up", "1", True), ("up", ZERO, False),
        ("up again", "2", True), ("up again", ZERO, False),
        ("down", "1", True), ("down", ZERO, False),
        ("backspace", ZERO, True),
        ("the up arrow clicked", "1", True), ("the up arrow clicked", ZERO, False),
        ("tab to the third field", focused(CAPTIONS[2], 0), True),
        ("tab to the third field", ZERO, True),
        ("back to the second field", focused(CAPTIONS[1], 1), True),
        ("back to the second field", ZERO, False),
        ("typed 7", "7", True),
        ("tab to the button", SAVE_BUTTON, True),
        ("save", "dialog", True), ("save", "Сохранение завершено!!", True), ("save", "alert", False),
        ("paste of abc", "alert", True), ("paste of abc", "'abc' is not a valid integer value.", True),
        ("paste of abc", "dialog", False),
    ]


def said(lines, words):
    """Whether `words` were said: a whole line, or words within one."""
    if isinstance(words, tuple):
        return any(said(lines, each) for each in words)
    return any(line == words or line.rstrip(".") == words or
               (len(words) > 2 and words in line) for line in lines)


def check(heard):
    failures = []
    for step, words, expected in expectations():
        if said(heard[step], words) != expected:
            failures.append(f"{step}: {'not said' if expected else 'said'}: {words!r}")
    # The focus is heard by the field's name first, then its value: no
    # selection of the value comes before the name.
    for step, caption in [("tab to the second field", CAPTIONS[1]),
                          ("tab to the third field", CAPTIONS[2])]:
        before = []
        for line in heard[step]:
            if line.startswith(caption):
                break
            before.append(line)
        if any("selected" in line and line != "Text unselected." for line in before):
            failures.append(f"{step}: said before the field's name: {before}")
    return failures


def inner(program, work):
    write_configuration(work)
    session = Session(work)
    try:
        speechd = session.start("speech-dispatcher", [
            "speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir",
            f"{work}/config/speech-dispatcher", "--communication-method", "unix_socket",
            "--socket-path", f"{work}/run/speechd.sock", "--pid-file", f"{work}/run/speechd.pid"])
        if not wait_for(lambda: os.path.exists(f"{work}/run/speechd.sock")):
            raise RuntimeError("speech-dispatcher did not start")
        session.start("openbox", ["openbox"])
        steps = walk_window(session, program, work)
    finally:
        session.stop_all()
    with open(os.path.join(work, "orca-debug.txt"), encoding="utf-8", errors="replace") as log:
        heard = spoken_by_step(log.read(), steps)
    start = seconds(steps[0][1], 0)
    for name, clock in steps:
        print(f"{name} (+{seconds(clock, start) - start:.1f} s): {heard[name]}")
    failures = check(heard)
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--inner":
        sys.exit(inner(sys.argv[2], sys.argv[3]))
    sys.exit(outer(sys.argv[1]))
