"""Real interactive bash and zsh in a tmux pseudo-terminal, typed at and read
back as a user would see them."""

import os
import shutil
import subprocess
import tempfile
import time
import uuid

PROMPT = "PROMPT> "


class Terminal:
    """One interactive shell in a tmux window of its own."""

    def __init__(self, shell, home, cwd=None, width=150, height=45, rc=False):
        """`rc`: start as a user's shell does, reading ~/.bashrc or ~/.zshrc
        (but no system-wide start-up files)."""
        self.socket = "tabtree-" + uuid.uuid4().hex[:12]
        self.home = home
        env = {
            "HOME": home,
            "ZDOTDIR": home,
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "TERM": "xterm-256color",
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "INPUTRC": "/dev/null",
            "PS1": PROMPT,
            "PROMPT": PROMPT,
            "HISTFILE": "/dev/null",
        }
        if rc:
            command = {"bash": ["bash", "--noprofile", "--rcfile", os.path.join(home, ".bashrc"),
                                "-i"], "zsh": ["zsh", "-d", "-i"]}[shell]
        else:
            command = {"bash": ["bash", "--norc", "--noprofile", "-i"],
                       "zsh": ["zsh", "-f", "-i"]}[shell]
        argv = ["env", "-i"] + ["%s=%s" % kv for kv in env.items()] + command
        self._tmux("-f", "/dev/null", "new-session", "-d", "-x", str(width), "-y", str(height),
                   "-c", cwd or home, "-s", "t", " ".join(_quote(a) for a in argv))
        self._tmux("set-option", "-g", "status", "off")
        self.wait_for(lambda screen: PROMPT.rstrip() in screen)
        if shell == "zsh":
            # Keep the prompt exactly as set, whatever zsh -f makes of PS1.
            self.run("PS1='%s'; unsetopt PROMPT_SP" % PROMPT)

    def _tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-u"] + list(args), check=True,
                              capture_output=True, text=True).stdout

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)

    def screen(self):
        return self._tmux("capture-pane", "-p", "-t", "t")

    def keys(self, *keys):
        self._tmux("send-keys", "-t", "t", *keys)

    def type(self, text):
        self._tmux("send-keys", "-t", "t", "-l", text)

    def wait_for(self, predicate, timeout=10):
        deadline = time.time() + timeout
        screen = self.screen()
        while not predicate(screen):
            if time.time() > deadline:
                raise AssertionError("timed out; the screen shows:\n" + screen)
            time.sleep(0.05)
            screen = self.screen()
        return screen

    def settle(self, quiet=0.4, timeout=10):
        """The screen once it has stopped changing for `quiet` seconds."""
        deadline = time.time() + timeout
        last, since = self.screen(), time.time()
        while time.time() - since < quiet:
            if time.time() > deadline:
                break
            time.sleep(0.05)
            now = self.screen()
            if now != last:
                last, since = now, time.time()
        return last

    def clear(self):
        """An empty screen with a fresh prompt at the top."""
        self.keys("C-c")
        self.type("clear")
        self.keys("Enter")
        self.wait_for(lambda s: s.strip() == PROMPT.rstrip())

    def run(self, command):
        """Runs `command` and waits until the prompt is back after it."""
        marker = "done-" + uuid.uuid4().hex[:8]
        self.keys("C-c")
        self.type("%s; echo %s" % (command, marker))
        self.keys("Enter")
        self.wait_for(lambda s: ("\n" + marker + "\n") in ("\n" + s) and s.rstrip().endswith(PROMPT.rstrip()))

    def complete(self, typed, keys=("Tab",), then=None):
        """Types `typed` on a clean line, presses `keys`, and returns the settled
        screen. `then` is typed afterwards, to show where the cursor stood."""
        self.clear()
        self.type(typed)
        self.wait_for(lambda s: typed.rstrip() in s)
        for key in keys:
            self.keys(key)
            self.settle(quiet=0.25)
        if then is not None:
            self.settle()
            self.type(then)
        return self.settle()


def command_line(screen):
    """The last line holding the prompt: what the user's line reads now."""
    lines = [l for l in screen.splitlines() if l.startswith(PROMPT.rstrip())]
    return lines[-1][len(PROMPT):] if lines else None


def _quote(arg):
    return "'" + arg.replace("'", "'\\''") + "'"


class Sandbox:
    """A home folder that the shells start in and write to."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="tabtree-shell-")

    def close(self):
        shutil.rmtree(self.path, ignore_errors=True)
