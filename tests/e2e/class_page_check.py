"""Renders a class results page in headless Chromium and checks what a
teacher sees: the key texts, and bar charts that are really drawn (each bar
laid out with a width). Talks to the browser over the DevTools protocol.

Usage: class_page_check.py PAGE.html TEXT...  (exit 0 when all is well)
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket  # python3-websocket


def browser():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def devtools_port(profile, process):
    port_file = os.path.join(profile, "DevToolsActivePort")
    for _ in range(300):
        if process.poll() is not None:
            raise SystemExit("chromium ended early")
        if os.path.exists(port_file):
            with open(port_file) as f:
                first = f.readline().strip()
            if first:
                return int(first)
        time.sleep(0.1)
    raise SystemExit("chromium gave no DevTools port")


def evaluate(ws, expression, ident=[0]):
    ident[0] += 1
    ws.send(json.dumps({"id": ident[0], "method": "Runtime.evaluate",
                        "params": {"expression": expression, "returnByValue": True}}))
    while True:
        reply = json.loads(ws.recv())
        if reply.get("id") == ident[0]:
            return reply["result"]["result"].get("value")


CHECK = """
(() => {
  const bars = (id) => Array.from(document.querySelectorAll('#' + id + ' rect.bar'))
      .map(r => r.getBoundingClientRect()).filter(b => b.width > 0 && b.height > 0).length;
  const all = (id) => document.querySelectorAll('#' + id + ' rect.bar').length;
  return JSON.stringify({
    text: document.body.innerText,
    exerciseBars: bars('exercise-chart'), exerciseAll: all('exercise-chart'),
    questionBars: bars('question-chart'), questionAll: all('question-chart'),
    scripts: document.scripts.length,
    learnerRows: document.querySelectorAll('#learners tr').length
  });
})()
"""


def main():
    page, texts = os.path.abspath(sys.argv[1]), sys.argv[2:]
    chromium = browser()
    if chromium is None:
        print("SKIP: chromium is not installed")
        return 77
    profile = tempfile.mkdtemp(prefix="orvado-chromium-")
    args = [chromium, "--headless", "--disable-gpu", "--no-first-run", "--remote-debugging-port=0",
            "--user-data-dir=" + profile, "about:blank"]
    if os.geteuid() == 0:
        args.insert(1, "--no-sandbox")  # Chromium refuses its sandbox to root
    process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        port = devtools_port(profile, process)
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port))
        target = next(t for t in targets if t.get("type") == "page")
        ws = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=30)
        ws.send(json.dumps({"id": 1000, "method": "Page.navigate", "params": {"url": "file://" + page}}))
        for _ in range(100):
            if evaluate(ws, "document.readyState") == "complete" and \
                    evaluate(ws, "location.href").startswith("file://"):
                break
            time.sleep(0.1)
        seen = json.loads(evaluate(ws, CHECK))
        ws.close()
    finally:
        process.terminate()
        process.wait()
        shutil.rmtree(profile, ignore_errors=True)
    problems = [t for t in texts if t not in seen["text"]]
    if problems:
        print("missing texts:", problems)
    if seen["exerciseAll"] == 0 or seen["exerciseBars"] != seen["exerciseAll"]:
        problems.append("exercise chart: %d of %d bars drawn" % (seen["exerciseBars"], seen["exerciseAll"]))
    if seen["questionAll"] == 0 or seen["questionBars"] != seen["questionAll"]:
        problems.append("question chart: %d of %d bars drawn" % (seen["questionBars"], seen["questionAll"]))
    if seen["scripts"] != 0:
        problems.append("the page holds a script")
    print(json.dumps({k: v for k, v in seen.items() if k != "text"}))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
