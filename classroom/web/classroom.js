// The learner's page: logs in, then shows the player in xterm.js. The
// terminal's bytes come as binary messages; keys and sizes go back as text
// ("k" and the keys, "r" columns rows). A lost connection is tried again
// with the same name and password, so the learner goes on where they were.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  // The player needs 80 columns and 25 lines; a smaller window scrolls.
  const fewestColumns = 80, fewestRows = 25;
  let socket = null;
  let term = null, fit = null;
  let needsClassPassword = false;
  let choosingPassword = false;
  let login = null;        // what the learner typed, kept in this page only
  let running = false;     // the terminal has been shown
  let ended = false;       // the server said goodbye
  let retries = 0;
  let greeted = false;     // this connection reached the classroom

  function say(text) { $('message').textContent = text; }

  function status(text, button) {
    const line = $('status');
    line.textContent = text;
    if (button) {
      const b = document.createElement('button');
      b.textContent = button;
      b.addEventListener('click', () => { ended = false; connect(); });
      line.appendChild(b);
    }
  }

  function size() {
    if (!term) return { cols: fewestColumns, rows: fewestRows };
    const proposed = fit.proposeDimensions() || { cols: fewestColumns, rows: fewestRows };
    return { cols: Math.max(fewestColumns, proposed.cols || 0), rows: Math.max(fewestRows, proposed.rows || 0) };
  }

  function connect() {
    const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
    greeted = false;
    socket = new WebSocket(scheme + location.host + '/', 'orvado-learner');
    socket.binaryType = 'arraybuffer';
    socket.onmessage = (e) => received(e.data);
    socket.onclose = closed;
  }

  function sendLogin() {
    const s = size();
    socket.send(['login', login.name, login.password, login.classPassword, login.choosing ? '1' : '0',
                 s.cols, s.rows].join('\n'));
  }

  function received(data) {
    if (typeof data !== 'string') {
      if (term) term.write(new Uint8Array(data));
      return;
    }
    const blank = data.indexOf(' ');
    const kind = blank < 0 ? data : data.slice(0, blank);
    const rest = blank < 0 ? '' : data.slice(blank + 1);
    if (kind === 'hello') {
      greeted = true;
      needsClassPassword = rest === '1';
      $('class-row').hidden = !needsClassPassword;
      if (login && (!needsClassPassword || login.classPassword)) sendLogin();
      else showLogin();
    } else if (kind === 'new') {
      choosingPassword = true;
      $('again-row').hidden = false;
      showLogin();
      say('Nobody called ' + rest + ' is here yet. Type your password again to choose it.');
      $('again').focus();
    } else if (kind === 'refused') {
      showLogin();
      say(rest);
    } else if (kind === 'ready') {
      retries = 0;
      showTerminal();
    } else if (kind === 'bye' && running) {
      ended = true;
      status(rest, 'Start again');
    }
  }

  function closed() {
    socket = null;
    // Refused before a word (the server is stopped, full, or behind a proxy
    // that does not pass it the page): pressing Start nothing would happen.
    if (!running && !greeted) say('The classroom cannot be reached. Try again in a moment.');
    // The login form connects again when Start is pressed.
    if (!running || ended) return;
    // Lost without a goodbye: the player waits on the server for a while.
    retries += 1;
    status('The connection was lost. Trying again...');
    setTimeout(connect, Math.min(10000, 500 * retries));
  }

  function showLogin() {
    $('screen').classList.add('waiting');
    $('login').hidden = false;
  }

  // The terminal is laid out (unseen) from the start, so that the login
  // already tells the player the size of the window.
  function makeTerminal() {
    term = new Terminal({ fontSize: 16, cursorBlink: true, macOptionIsMeta: true, scrollback: 0,
                          fontFamily: 'DejaVu Sans Mono, Menlo, Consolas, monospace' });
    const Fit = window.FitAddon.FitAddon || window.FitAddon;
    fit = new Fit();
    term.loadAddon(fit);
    term.open($('terminal'));
    term.onData((keys) => { if (socket && socket.readyState === WebSocket.OPEN) socket.send('k' + keys); });
    window.addEventListener('resize', sendSize);
  }

  function showTerminal() {
    $('login').hidden = true;
    $('screen').classList.remove('waiting');
    status('');
    running = true;
    term.reset();
    sendSize();
    term.focus();
  }

  function sendSize() {
    if (!term) return;
    const s = size();
    if (s.cols !== term.cols || s.rows !== term.rows) term.resize(s.cols, s.rows);
    if (socket && socket.readyState === WebSocket.OPEN) socket.send('r' + s.cols + ' ' + s.rows);
  }

  $('login').addEventListener('submit', (e) => {
    e.preventDefault();
    const password = $('password').value;
    if (choosingPassword && $('again').value !== password) {
      say('The two passwords are not the same.');
      return;
    }
    login = { name: $('name').value, password: password, classPassword: $('class').value,
              choosing: choosingPassword };
    // After wrong passwords the answer waits up to half a minute.
    say('Checking your password...');
    if (socket && socket.readyState === WebSocket.OPEN) sendLogin();
    else connect();
  });
  $('name').addEventListener('input', () => {
    choosingPassword = false;
    $('again-row').hidden = true;
  });

  makeTerminal();
  connect();
})();
