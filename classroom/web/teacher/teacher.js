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
  // The class table of each book handed in, by the book's title.
  let books = [];
  let expected = 0;
  let shown = '';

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

  function showBooks() {
    const choice = $('book');
    choice.textContent = '';
    for (const b of books) {
      const option = document.createElement('option');
      option.textContent = b.title;
      choice.appendChild(option);
    }
    $('book-row').hidden = books.length < 2;
    $('nothing').hidden = books.length > 0;
    $('downloads').hidden = books.length === 0;
    $('results').hidden = books.length === 0;
    if (!books.some((b) => b.title === shown)) shown = books.length ? books[0].title : '';
    choice.value = shown;
    showBook();
  }

  // Downloads of two books must not both be "class-results": each is named
  // after its book's title, less what a file name cannot hold.
  function fileName(title, extension) {
    const safe = title.replace(/[\\/:*?"<>|\u0000-\u001f\u007f]/g, ' ').replace(/\s+/g, ' ').trim().slice(0, 80);
    return (safe || 'class') + ' - class results.' + extension;
  }

  function showBook() {
    const book = books.find((b) => b.title === shown);
    if (!book) return;
    if ($('results').srcdoc !== book.table) $('results').srcdoc = book.table;
    download('page', book.table, 'text/html');
    download('csv', book.csv, 'text/csv');
    $('page').download = fileName(book.title, 'html');
    $('csv').download = fileName(book.title, 'csv');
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
    } else if (head === 'tables') {
      expected = parseInt(body, 10) || 0;
      books = [];
      if (expected === 0) showBooks();
    } else if (head === 'table' || head === 'csv') {
      const newline2 = body.indexOf('\n');
      const title = body.slice(0, newline2), content = body.slice(newline2 + 1);
      let book = books.find((b) => b.title === title);
      if (!book) books.push(book = { title: title });
      book[head] = content;
      if (books.length === expected && books.every((b) => b.table !== undefined && b.csv !== undefined)) showBooks();
    } else if (head.startsWith('bye')) {
      $('state').textContent = head.slice(4);
    }
  }

  $('book').addEventListener('change', () => {
    shown = $('book').value;
    showBook();
  });
  $('login').addEventListener('submit', (e) => {
    e.preventDefault();
    password = $('password').value;
    $('message').textContent = 'Checking the password...';
    if (socket && socket.readyState === WebSocket.OPEN) socket.send('login\n' + password);
    else connect();
  });
  connect();
})();
