// An independent client of the real-time protocol (the public `centrifuge` package over `ws`),
// driven by the C++ tests in JSON lines: commands {id, command, ...} on stdin, answers
// {id, result} or {id, error, code} and events {event, ...} on stdout. It ends when stdin closes.
import { Centrifuge } from 'centrifuge';
import WebSocket from 'ws';
import readline from 'node:readline';

let client = null;
const subscriptions = new Map();
const tallies = new Map();

// The clock a C++ steady clock reads on Linux (CLOCK_MONOTONIC): stamps compare across processes.
function monotonicMs() {
  return Number(process.hrtime.bigint()) / 1e6;
}

function emit(line) {
  process.stdout.write(JSON.stringify(line) + '\n');
}

// Resolves on the first of the named events of `emitter`, with its name and context.
function firstOf(emitter, names, timeoutMs) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => { done(); reject(new Error(`none of ${names} in time`)); },
      timeoutMs);
    const handlers = names.map((name) => [name, (ctx) => { done(); resolve({ name, ctx }); }]);
    function done() {
      clearTimeout(timer);
      for (const [name, handler] of handlers) emitter.removeListener(name, handler);
    }
    for (const [name, handler] of handlers) emitter.on(name, handler);
  });
}

const commands = {
  async connect({ url, token, refreshToken, pingDelayMs }) {
    client = new Centrifuge(url, {
      websocket: WebSocket,
      token,
      getToken: refreshToken === undefined ? null : async () => {
        emit({ event: 'getToken', kind: 'connection' });
        return refreshToken;
      },
      name: 'node-peer',
      minReconnectDelay: 20,
      maxReconnectDelay: 200,
      maxServerPingDelay: pingDelayMs ?? 10000,
    });
    client.on('connecting', (ctx) => emit({ event: 'connecting', code: ctx.code, reason: ctx.reason }));
    client.on('connected', (ctx) => emit({ event: 'connected', client: ctx.client }));
    client.on('disconnected', (ctx) =>
      emit({ event: 'disconnected', code: ctx.code, reason: ctx.reason }));
    client.on('error', (ctx) => emit({ event: 'error', type: ctx.type, code: ctx.error?.code }));
    client.on('publication', (ctx) =>
      emit({ event: 'serverPublication', channel: ctx.channel, data: ctx.data }));
    const outcome = firstOf(client, ['connected', 'disconnected'], 10000);
    client.connect();
    const { name, ctx } = await outcome;
    return { state: name, code: ctx.code ?? 0 };
  },

  // With `count`, publications are counted and timed here instead of reported one by one, so
  // that a fast stream is not held up by the lines it would write.
  async subscribe({ channel, token, refreshToken, count }) {
    const subscription = client.newSubscription(channel, {
      token,
      getToken: refreshToken === undefined ? null : async () => {
        emit({ event: 'getToken', kind: 'subscription', channel });
        return refreshToken;
      },
      minResubscribeDelay: 20,
      maxResubscribeDelay: 200,
    });
    subscriptions.set(channel, subscription);
    subscription.on('subscribed', () => emit({ event: 'subscribed', channel }));
    if (count) {
      const tally = { count: 0, firstMs: 0, lastMs: 0, sumMs: 0 };
      tallies.set(channel, tally);
      subscription.on('publication', () => {
        const now = monotonicMs();
        if (tally.count++ === 0) tally.firstMs = now;
        tally.lastMs = now;
        tally.sumMs += now;
      });
    } else {
      subscription.on('publication', (ctx) =>
        emit({ event: 'publication', channel, data: ctx.data }));
    }
    const outcome = firstOf(subscription, ['subscribed', 'unsubscribed'], 10000);
    subscription.subscribe();
    const { name, ctx } = await outcome;
    return { state: name, code: ctx.code ?? 0 };
  },

  async publish({ channel, data }) {
    await subscriptions.get(channel).publish(data);
    return {};
  },

  // Publications of one batch go out in one frame.
  async publishBatch({ channel, items }) {
    client.startBatching();
    const sent = items.map((data) => subscriptions.get(channel).publish(data));
    client.stopBatching();
    await Promise.all(sent);
    return {};
  },

  // The publications counted on a channel, with the first and last arrival and the sum of all
  // arrivals (ms on the machine's monotonic clock); with `reset` the count starts again after
  // this answer.
  async tally({ channel, reset }) {
    const tally = tallies.get(channel);
    const result = { ...tally };
    if (reset) Object.assign(tally, { count: 0, firstMs: 0, lastMs: 0, sumMs: 0 });
    return result;
  },

  async state() {
    const subs = {};
    for (const [channel, subscription] of subscriptions) subs[channel] = subscription.state;
    return { client: client ? client.state : 'none', subs };
  },

  async disconnect() {
    client?.disconnect();
    return {};
  },
};

const lines = readline.createInterface({ input: process.stdin });
lines.on('line', async (line) => {
  let request;
  try {
    request = JSON.parse(line);
  } catch {
    emit({ event: 'unreadableCommand' });
    return;
  }
  const run = commands[request.command];
  if (!run) {
    emit({ id: request.id, error: `unknown command ${request.command}` });
    return;
  }
  try {
    emit({ id: request.id, result: await run(request) });
  } catch (error) {
    emit({ id: request.id, error: String(error?.message ?? error), code: error?.code ?? 0 });
  }
});
lines.on('close', () => {
  client?.disconnect();
  process.exit(0);
});
emit({ event: 'ready' });
