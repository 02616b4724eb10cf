// The teacher's page: after the teacher password, the server sends who is
// here, the class table as a page of its own (shown in a frame that runs
// nothing) and its CSV, again whenever something changes.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  let socket = null;
  let password = null;
  let open = false;
  const links = {};

  function connect() {
    const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
    socket = new WebSocket(scheme + location.host + '/', 'orvado-teacher');
    socket.onmessage = (e) => received(e.data);
    socket.onclose = () => {
      socket = null;
      if (open) {
        $('state').textContent = 'The connection was lost. Trying again...';
        setTimeout(connect, 2000);
      }
    };
  }

  function download(id, text, type) {
    if (links[id]) URL.revokeObjectURL(links[id]);
    links[id] = URL.createObjectURL(new Blob([text], { type: type }));
    $(id).href = links[id];
  }

  function showLearners(lines) {
    const list = $('learners');
    list.textContent = '';
    const states = { here: 'here', away: 'away for now', saving: 'saving' };
    for (const line of lines.split('\n')) {
      if (!line) continue;
      const [name, state] = line.split('\t');
      const item = document.createElement('li');
      item.textContent = name + ' (' + (states[state] || state) + ')';
      list.appendChild(item);
    }
    $('nobody').hidden = list.children.length > 0;
  }

  function received(data) {
    const newline = data.indexOf('\n');
    const head = newline < 0 ? data : data.slice(0, newline);
    const body = newline < 0 ? '' : data.slice(newline + 1);
    if (head.startsWith('hello')) {
      if (password !== null) socket.send('login\n' + password);
    } else if (head.startsWith('refused')) {
      open = false;
      $('class').hidden = true;
      $('login').hidden = false;
      $('message').textContent = head.slice(8);
    } else if (head === 'ready') {
      open = true;
      $('login').hidden = true;
      $('class').hidden = false;
      $('state').textContent = '';
    } else if (head === 'learners') {
      showLearners(body);
    } else if (head === 'table') {
      $('results').srcdoc = body;
      download('page', body, 'text/html');
    } else if (head === 'csv') {
      download('csv', body, 'text/csv');
    } else if (head.startsWith('bye')) {
      $('state').textContent = head.slice(4);
    }
  }

  $('login').addEventListener('submit', (e) => {
    e.preventDefault();
    password = $('password').value;
    $('message').textContent = '';
    if (socket && socket.readyState === WebSocket.OPEN) socket.send('login\n' + password);
    else connect();
  });
  connect();
})();
