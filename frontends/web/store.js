// The page's saved files: the program's folder /files in memory, kept in the browser's IndexedDB,
// which every tab of the page shares and which is the truth about which names are taken. The
// list "Saved files" offers each file for download.
'use strict';

window.mirdanoxStore = (() => {
  const folder = '/files';
  const prefix = folder + '/';
  // Answers to the program's placement of a finished file (platform/dos.cpp).
  const placed = 0, taken = 1, failed = 2;
  let Module = null, FS = null, database = null, storing = 0, afterStore = [], links = [];
  // While the page itself writes a file of the store into memory, that write is not stored again.
  let copying = false;
  const tabs = typeof BroadcastChannel === 'function' ? new BroadcastChannel('mirdanox-files') : null;

  const filesList = () => document.getElementById('files');
  const filesStatus = () => document.getElementById('files-status');

  function listFiles() {
    for (const url of links) URL.revokeObjectURL(url);
    links = [];
    const list = filesList();
    list.textContent = '';
    const names = FS.readdir(folder).filter((name) => name !== '.' && name !== '..').sort();
    for (const name of names) {
      const path = prefix + name;
      if (!FS.isFile(FS.stat(path).mode) || name.startsWith('.')) continue;
      const url = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'application/octet-stream' }));
      links.push(url);
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.textContent = name;
      item.appendChild(link);
      // Other links to the same file (pageReader.js), their addresses freed with these.
      const page = window.mirdanoxPage;
      if (page && page.moreFileLinks) links.push(...page.moreFileLinks(item, name, FS.readFile(path)));
      list.appendChild(item);
    }
  }

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open('mirdanox-files', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // One readwrite transaction: `change` is given the object store; resolves with the error that
  // ended the transaction, or null once it is complete (the browser then keeps what it wrote).
  function transact(change) {
    ++storing;
    return new Promise((resolve) => {
      let transaction;
      try {
        transaction = database.transaction('files', 'readwrite');
        change(transaction.objectStore('files'));
      } catch (error) {
        if (transaction) transaction.abort();
        resolve(error);
        return;
      }
      transaction.oncomplete = () => resolve(null);
      transaction.onabort = () => resolve(transaction.error || new Error('aborted'));
    }).then((error) => {
      filesStatus().textContent = error ? 'The browser could not keep the files: ' + error : '';
      listFiles();
      if (--storing === 0) for (const resolve of afterStore.splice(0)) resolve();
      return error;
    });
  }

  function nameInFolder(path) {
    const full = path.startsWith('/') ? path : FS.cwd() + '/' + path;
    return full.startsWith(prefix) && !full.slice(prefix.length).includes('/') ? full.slice(prefix.length) : null;
  }

  // A file of the store, taken into memory as the page found it there.
  function copyIn(name, bytes) {
    copying = true;
    try {
      FS.writeFile(prefix + name, bytes);
    } finally {
      copying = false;
    }
  }

  // The program moves a finished file (written under a hidden name) under its name here. The
  // store is asked, in the transaction that writes the file, whether the name is free: a name
  // another tab has taken since this one read the store answers "taken", and its file comes into
  // memory, so that the program's next search sees it. The move in memory follows only once the
  // browser has kept the file; a store that fails to keep it (its quota exceeded) makes the save
  // fail, as a full or broken disc does.
  async function placeFile(from, to, exclusive) {
    const name = nameInFolder(to);
    if (!database || name === null) return -1;
    const bytes = FS.readFile(from);
    let found;
    const error = await transact((files) => {
      if (!exclusive) return files.put(bytes, name);
      const request = files.get(name);
      request.onsuccess = () => {
        if (request.result === undefined) files.put(bytes, name);
        else found = request.result;
      };
    });
    if (error) return failed;
    if (found !== undefined) {
      if (!FS.analyzePath(prefix + name).exists) copyIn(name, found);
      listFiles();
      return taken;
    }
    rename(from, to);
    if (tabs) tabs.postMessage(name);
    listFiles();
    return placed;
  }

  let rename = null;

  function mount(module) {
    Module = module;
    FS = module.FS;
    FS.mkdir(folder);
    FS.chdir(folder);
    const { close, unlink } = FS;
    rename = FS.rename;
    // What the program closes is kept at once; its hidden files, on their way to a name, are
    // kept when they are placed under it.
    FS.close = (stream) => {
      const result = close(stream);
      const name = stream.path && nameInFolder(stream.path);
      if (name && !name.startsWith('.') && !copying && database && (stream.flags & 3) !== 0) {
        const bytes = FS.readFile(prefix + name);
        transact((files) => files.put(bytes, name));
      }
      return result;
    };
    FS.unlink = (path) => {
      const result = unlink(path);
      const name = nameInFolder(path);
      if (name && !name.startsWith('.') && database) transact((files) => files.delete(name));
      return result;
    };
    FS.rename = (from, to) => {
      const result = rename(from, to);
      const [before, after] = [nameInFolder(from), nameInFolder(to)];
      if (database && (before || after)) {
        transact((files) => {
          if (before && !before.startsWith('.')) files.delete(before);
          if (after) files.put(FS.readFile(prefix + after), after);
        });
      }
      return result;
    };
    module.placeFile = placeFile;
    // Another tab's new file comes into this one's memory and list.
    if (tabs) {
      tabs.onmessage = (event) => {
        const name = String(event.data);
        if (!database || name.includes('/') || FS.analyzePath(prefix + name).exists) return;
        const request = database.transaction('files').objectStore('files').get(name);
        request.onsuccess = () => {
          if (request.result === undefined || FS.analyzePath(prefix + name).exists) return;
          copyIn(name, request.result);
          listFiles();
        };
      };
    }
    module.addRunDependency('files');
    // Without a store that keeps them, files are not taken at all: the folder is made read-only,
    // and the program reports a save or export as the file error it is.
    const loaded = (error) => {
      if (error) {
        filesStatus().textContent = 'The browser cannot keep files here: ' + error;
        database = null;
        FS.chmod(folder, 0o555);
      }
      listFiles();
      module.removeRunDependency('files');
    };
    openDatabase().then((opened) => {
      const request = opened.transaction('files').objectStore('files').openCursor();
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) {
          database = opened;
          return loaded(null);
        }
        copyIn(cursor.key, cursor.value);
        cursor.continue();
      };
      request.onerror = () => loaded(request.error);
    }, loaded);
  }

  return {
    mount,
    // Resolves once what the program wrote is in IndexedDB.
    saved: () => new Promise((resolve) => (storing > 0 ? afterStore.push(resolve) : resolve())),
  };
})();
