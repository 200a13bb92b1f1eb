#!/usr/bin/env python3
"""The Debian package on a machine that has only what the package asks for.

Builds the package with CPack, makes a root holding nothing but the packages
its Depends name and theirs in turn (their files taken from this machine, as
a fresh Debian would get them from the archive), installs the package there
with dpkg, which checks those dependencies itself, then starts the game inside
the root with chroot: headless to the first room, and in a window on SDL's
dummy drivers with its sounds loaded and its save folder made under HOME.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
SKIPPED_DIRS = ("/usr/share/doc", "/usr/share/man", "/usr/share/locale", "/usr/share/lintian", "/usr/share/info")


def fail(what):
    print("FAIL:", what)
    sys.exit(1)


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def installed(pkg):
    r = run(["dpkg-query", "-W", "-f=${Status}", pkg])
    return r.returncode == 0 and "install ok installed" in r.stdout


def providers():
    """Virtual package name -> installed packages that provide it."""
    out = run(["dpkg-query", "-W", "-f=${Package} ${Status}\t${Provides}\n"]).stdout
    found = {}
    for line in out.splitlines():
        head, _, provides = line.partition("\t")
        name = head.split()[0]
        if "install ok installed" not in head:
            continue
        for p in provides.split(","):
            p = re.sub(r"\(.*\)", "", p).strip()
            if p:
                found.setdefault(p, []).append(name)
    return found


def relations(field):
    """A Depends field -> list of alternatives, each a list of package names."""
    alts = []
    for part in field.split(","):
        names = [re.sub(r"\(.*\)|:\S+", "", a).strip() for a in part.split("|")]
        names = [n for n in names if n]
        if names:
            alts.append(names)
    return alts


def closure(depends):
    """Every installed package that `depends` needs, directly or not."""
    virtual = providers()
    seen, todo = set(), relations(depends)
    while todo:
        alt = todo.pop()
        pick = next((n for n in alt if installed(n)), None)
        if pick is None:
            pick = next((p for n in alt for p in virtual.get(n, [])), None)
        if pick is None:
            fail("this machine has none of " + " | ".join(alt) + ", needed by the package")
        if pick in seen:
            continue
        seen.add(pick)
        fields = run(["dpkg-query", "-W", "-f=${Depends}, ${Pre-Depends}", pick]).stdout
        todo.extend(relations(fields))
    return sorted(seen)


def copy_package_files(pkg, root):
    for path in run(["dpkg-query", "-L", pkg]).stdout.splitlines():
        if not path.startswith("/") or path.startswith(SKIPPED_DIRS) or path == "/.":
            continue
        if os.path.isdir(path) and not os.path.islink(path):
            continue
        if not os.path.lexists(path):
            continue  # diverted or removed by the admin
        dest = root + path
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        if os.path.lexists(dest):
            continue
        if os.path.islink(path):
            os.symlink(os.readlink(path), dest)
        else:
            try:
                os.link(path, dest)
            except OSError:
                shutil.copy2(path, dest)


def make_root(root, packages):
    # The merged /usr of a current Debian: /bin, /lib... are links into /usr.
    for top in ("bin", "sbin", "lib", "lib32", "lib64", "libx32"):
        if os.path.islink("/" + top):
            target = os.readlink("/" + top)
            os.makedirs(os.path.join(root, target.lstrip("/")), exist_ok=True)
            os.symlink(target, os.path.join(root, top))
    for d in ("var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers", "proc", "tmp",
              "home/player", "etc"):
        os.makedirs(os.path.join(root, d), exist_ok=True)
    status = []
    info = "/var/lib/dpkg/info"
    for pkg in packages:
        copy_package_files(pkg, root)
        for f in os.listdir(info):  # the file lists dpkg keeps (multi-arch ones carry ":arch")
            if f in (pkg + ".list", pkg + ".md5sums") or re.fullmatch(re.escape(pkg) + r":[^.]+\.(list|md5sums)", f):
                shutil.copy2(os.path.join(info, f), root + info)
        status.append(run(["dpkg-query", "-s", pkg]).stdout.strip() + "\n")
    with open(os.path.join(root, "var/lib/dpkg/status"), "w") as f:
        f.write("\n".join(status))
    open(os.path.join(root, "var/lib/dpkg/available"), "w").close()


def in_root(root, args, **kw):
    """Runs args inside root, with /proc (the game finds its data from its own path)."""
    script = 'mount -t proc proc "$0/proc" && exec %s "$0" "$@"' % shutil.which("chroot")
    env = {"HOME": "/home/player", "PATH": "/usr/bin:/bin", "SDL_VIDEODRIVER": "dummy",
           "SDL_AUDIODRIVER": "dummy", "LANG": "C.UTF-8"}
    return subprocess.Popen([shutil.which("unshare"), "--mount", "--propagation", "private", "sh", "-c", script, root] + args,
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)


def main():
    build, cpack = sys.argv[1], sys.argv[2]
    if os.geteuid() != 0:
        print("skipped: a clean root needs chroot and a private /proc, which need root")
        sys.exit(SKIP)
    for tool in ("dpkg", "dpkg-deb", "dpkg-shlibdeps", "chroot", "unshare"):
        if not shutil.which(tool):
            print("skipped: %s is missing (tools/deps.sh test installs it)" % tool)
            sys.exit(SKIP)

    work = tempfile.mkdtemp(prefix="trelvane_deb_")
    try:
        started = time.monotonic()
        r = run([cpack, "-G", "DEB", "-B", os.path.join(work, "pkg"), "--config",
                 os.path.join(build, "CPackConfig.cmake")])
        if r.returncode != 0:
            fail("cpack: " + r.stdout + r.stderr)
        debs = [f for f in os.listdir(os.path.join(work, "pkg")) if f.endswith(".deb")]
        if len(debs) != 1:
            fail("cpack made %s" % debs)
        deb = os.path.join(work, "pkg", debs[0])
        packed = time.monotonic()

        fields = {k: run(["dpkg-deb", "-f", deb, k]).stdout.strip()
                  for k in ("Package", "Depends", "Section", "Maintainer", "Description")}
        for k, v in fields.items():
            if not v:
                fail("the package has no " + k)
        for lib in ("libsdl2-2.0-0", "libpng16-16", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0"):
            if lib not in fields["Depends"]:
                fail("the package does not depend on " + lib + ": " + fields["Depends"])

        root = os.path.join(work, "root")
        os.makedirs(root)
        needed = closure(fields["Depends"])
        make_root(root, needed)
        r = run(["dpkg", "--root=" + root, "--log=/dev/null", "--force-script-chrootless", "-i", deb])
        if r.returncode != 0 or "warning" in r.stderr:
            fail("dpkg could not install the package in the clean root: " + r.stdout + r.stderr)
        installed_at = time.monotonic()

        # Headless, to the first room and its picture.
        with open(os.path.join(root, "tmp/first_room.scn"), "w") as f:
            f.write("wait 13500\ntap play_btn\nwait 6600\ntap story.next_btn\nwait 5650\n"
                    "expect label main\nshot /tmp/room.png\n")
        p = in_root(root, ["/usr/bin/trelvane", "--headless", "--verbose", "--scenario", "/tmp/first_room.scn"])
        out, err = p.communicate(timeout=60)
        if p.returncode != 0 or err.strip():
            fail("headless in the clean root (status %d): %s %s" % (p.returncode, out, err))
        if not os.path.getsize(os.path.join(root, "tmp/room.png")):
            fail("headless in the clean root drew nothing")

        # In a window on the dummy drivers: the loader shows, SIGTERM ends it cleanly.
        p = in_root(root, ["/usr/bin/trelvane", "--trace-screens"])
        deadline = time.monotonic() + 20
        line = ""
        while time.monotonic() < deadline and "screen loader" not in line:
            line = p.stdout.readline()
            if not line and p.poll() is not None:
                break
        if "screen loader" not in line:
            p.kill()
            fail("the window in the clean root never showed the loader: " + p.stderr.read())
        p.send_signal(signal.SIGTERM)
        out, err = p.communicate(timeout=20)
        others = [l for l in err.splitlines() if not l.startswith("first frame presented after")]
        if p.returncode != 0 or others:
            fail("the window in the clean root (status %d): %s" % (p.returncode, "\n".join(others)))
        if not os.path.isdir(os.path.join(root, "home/player/.local/share/Trelvane/trelvane")):
            fail("no save folder under the player's ~/.local/share")

        done = time.monotonic()
        print("package %s: %d dependency packages; cpack %.1f s, clean root and dpkg %.1f s, two runs %.1f s"
              % (debs[0], len(needed), packed - started, installed_at - packed, done - installed_at))
    finally:
        subprocess.run(["umount", "-R", os.path.join(work, "root", "proc")], capture_output=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
